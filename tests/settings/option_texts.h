#pragma once

#include <string>

namespace kazeruno {

// The settings file's texts that the settings tests put and expect.

// The option on as a user may have written it, without the closing empty line.
inline const std::string kOn = "[option]\r\nautoclose=1\r\n";

// The option off and on as the program writes them.
inline const std::string kOffWritten = "[option]\r\nautoclose=0\r\n\r\n";
inline const std::string kOnWritten = "[option]\r\nautoclose=1\r\n\r\n";

// What Outcome gives for the failures the user reads, naming the file at path.
inline std::string CreateFailure(const std::string& path) {
    return "EFCreateError: ファイル " + path + " を作成できません";
}
inline std::string OpenFailure(const std::string& path) {
    return "EFOpenError: ファイル " + path + " は開けません";
}

}  // namespace kazeruno
