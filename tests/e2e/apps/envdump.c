/* envdump: prints its command line, its arguments and its environment, one
   key=value a line (values escaped as boxhelper does), to stdout or, with the
   first argument "--out FILE", to that file. For tests of what a started
   program receives. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static void PrintEscaped(FILE* out, const char* key, const char* value) {
  fprintf(out, "%s=", key);
  for (const unsigned char* p = (const unsigned char*)value; *p; ++p) {
    if (*p == '\\') fputs("\\\\", out);
    else if (*p == '\n') fputs("\\n", out);
    else if (*p == '\r') fputs("\\r", out);
    else if (*p == '\t') fputs("\\t", out);
    else if (*p < 0x20) fprintf(out, "\\x%02x", *p);
    else fputc(*p, out);
  }
  fputc('\n', out);
}

int main(int argc, char** argv) {
  FILE* out = stdout;
  int first = 1;
  if (argc >= 3 && strcmp(argv[1], "--out") == 0) {
    out = fopen(argv[2], "w");
    if (!out) return 1;
    first = 3;
  }
  PrintEscaped(out, "cmdline", GetCommandLineA());
  char key[32];
  for (int i = first; i < argc; ++i) {
    snprintf(key, sizeof key, "arg.%d", i - first);
    PrintEscaped(out, key, argv[i]);
  }
  char* block = GetEnvironmentStringsA();
  for (char* entry = block; *entry; entry += strlen(entry) + 1) {
    /* Names that start with '=' are per-drive directories, not variables. */
    const char* equals = strchr(entry + 1, '=');
    if (entry[0] == '=' || !equals) continue;
    char name[512];
    size_t length = (size_t)(equals - entry);
    if (length >= sizeof name - 4) continue;
    memcpy(name, "env.", 4);
    memcpy(name + 4, entry, length);
    name[4 + length] = '\0';
    PrintEscaped(out, name, equals + 1);
  }
  FreeEnvironmentStringsA(block);
  if (out != stdout) fclose(out);
  return 0;
}
