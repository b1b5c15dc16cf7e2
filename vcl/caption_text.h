#pragma once

#include <QString>

namespace kazeruno::vcl {

// A caption as a screen reader should say it: without the "&" that marks the
// access key ("開く(&O)" reads "開く(O)"); "&&" stands for one "&".
QString AccessibleCaption(const QString& caption);

}  // namespace kazeruno::vcl
