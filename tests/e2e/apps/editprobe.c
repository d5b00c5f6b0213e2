/* editprobe: reports the password character (EM_GETPASSWORDCHAR) and the
   ES_PASSWORD style of the edit field 1000 of a dialog found by its title
   (the first argument), as key=value lines. boxhelper reads texts, not
   styles; the input box tests need both. */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv) {
  HWND box = argc > 1 ? FindWindowA("#32770", argv[1]) : NULL;
  HWND edit = box ? GetDlgItem(box, 1000) : NULL;
  if (!edit) {
    printf("error=no edit field 1000 in a box titled %s\n", argc > 1 ? argv[1] : "");
    return 1;
  }
  printf("password=%u\n", (unsigned)(unsigned char)SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0));
  printf("es_password=%d\n", (GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD) ? 1 : 0);
  return 0;
}
