/* Command-line options of the small test apps: "--name value", where the value
   may be double-quoted. */
#ifndef PIVRAL_E2E_APP_OPTIONS_H
#define PIVRAL_E2E_APP_OPTIONS_H

#include <string.h>

/* Value of "--name value" in the command line, copied into out; 0 when absent. */
static int OptionValue(const char* cmdline, const char* name, char* out, size_t size) {
  const char* at = strstr(cmdline, name);
  if (!at) return 0;
  at += strlen(name);
  while (*at == ' ') ++at;
  char end = ' ';
  if (*at == '"') {
    end = '"';
    ++at;
  }
  size_t n = 0;
  while (at[n] && at[n] != end && n + 1 < size) ++n;
  memcpy(out, at, n);
  out[n] = '\0';
  return 1;
}

#endif
