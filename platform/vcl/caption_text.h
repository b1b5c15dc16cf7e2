#pragma once

#include <QString>

namespace kazeruno::vcl {

// A caption as a screen reader should say it: without the "&" that marks the
// access key ("終了(&X)" reads "終了(X)"); "&&" stands for one "&".
QString AccessibleCaption(const QString& caption);

}  // namespace kazeruno::vcl
