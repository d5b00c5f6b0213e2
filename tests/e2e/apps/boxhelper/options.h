// Command-line options of the helper: "--name value" pairs after the command.
#pragma once
#include <map>
#include <string>

class Options {
 public:
  // Reads argv[first..argc); returns false (and reports) on a malformed list.
  bool Parse(int argc, char** argv, int first);

  bool Has(const std::string& name) const { return values_.count(name) != 0; }
  std::string Text(const std::string& name, const std::string& fallback = "") const;
  long Number(const std::string& name, long fallback) const;

 private:
  std::map<std::string, std::string> values_;
};
