#pragma once

#include <string>

#include "tests/support/scratch_folder.h"

namespace kazeruno {

// The Japanese locale in EUC-JP, made with localedef into a folder of the
// test's own (the system's locale archive untouched) and taken by the process
// for as long as the object lives: LC_ALL ja_JP.eucJP, LOCPATH at the folder,
// LANGUAGE empty; all three as they were afterwards.
class TEucJpLocale {
  public:
    TEucJpLocale();
    TEucJpLocale(const TEucJpLocale&) = delete;
    TEucJpLocale& operator=(const TEucJpLocale&) = delete;
    ~TEucJpLocale();

    // Whether the locale was made and taken; a test fails when it was not.
    bool Taken() const { return m_taken; }

  private:
    TScratchFolder m_folder;
    std::string m_localeBefore;
    std::string m_locpathBefore;
    std::string m_languageBefore;
    bool m_locpathWasSet = false;
    bool m_languageWasSet = false;
    bool m_taken = false;
};

// text (UTF-8) in EUC-JP, as a name written under that locale holds it.
std::string EucJp(const std::string& text);

}  // namespace kazeruno
