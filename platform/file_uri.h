#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kazeruno {

// file:// URIs, as launchers pass a folder on the command line and file
// managers drop one, read back into the system's bytes.

// True when text is a URI of the file scheme: it starts with "file:", in any letter case.
bool IsFileUri(std::string_view text);

// The local path a file URI names ("file:///p", "file://localhost/p", "file:/p"),
// percent-decoded byte for byte; nothing for another host, a path that is not
// absolute, a query or fragment, a broken escape, or an escape that would put
// a NUL or a "/" into a name.
std::optional<std::string> LocalPathOfFileUri(std::string_view uri);

}  // namespace kazeruno
