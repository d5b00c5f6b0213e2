/*
 * Stores "--name value" pairs under the name without its dashes and returns them as text or
 * numbers, or a fallback when absent.
 */
#include "options.h"

#include <cstdlib>

#include "report.h"

bool Options::Parse(int argc, char** argv, int first) {
  for (int i = first; i < argc; i += 2) {
    std::string name = argv[i];
    if (name.size() < 3 || name.compare(0, 2, "--") != 0) {
      ReportError("expected an option --name, got '" + name + "'");
      return false;
    }
    if (i + 1 >= argc) {
      ReportError("option " + name + " needs a value");
      return false;
    }
    // A repeated option keeps its last value.
    values_[name.substr(2)] = argv[i + 1];
  }
  return true;
}

std::string Options::Text(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

long Options::Number(const std::string& name, long fallback) const {
  auto it = values_.find(name);
  // Base 0 lets strtol read "0x10" as 16 and "010" as 8.
  return it == values_.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 0);
}
