#pragma once
// A command line that cannot be read: an unknown option, a missing or
// malformed argument. The program ends with the usage status and the
// message and a hint on the error stream.
#include <string>

namespace tev {

struct UsageError {
  std::string message;
  std::string help = "tev --help";  // where the hint sends the reader
};

// "tev: " + the message + the hint to the help, one line.
inline std::string UsageErrorLine(const UsageError& error) {
  return "tev: " + error.message + "; try '" + error.help + "'";
}

}  // namespace tev
