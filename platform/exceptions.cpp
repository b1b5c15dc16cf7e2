/*
 * Each exception builds its user-facing text once, in its constructor, and stores it in the base
 * Exception, whose Message and what both return that text.
 */
#include "platform/exceptions.h"

#include <utility>

namespace kazeruno {

Exception::Exception(std::string message) : m_message(std::move(message)) {}

// The message is built by MessageFor, so the raised text and a text shown before raising are the
// same.
EConvertError::EConvertError(const std::string& text) : Exception(MessageFor(text)) {}

std::string EConvertError::MessageFor(const std::string& text) {
    return "'" + text + "' は整数ではありません";
}

EFOpenError::EFOpenError(const std::string& path)
    : Exception("ファイル " + path + " は開けません") {}

EFCreateError::EFCreateError(const std::string& path)
    : Exception("ファイル " + path + " を作成できません") {}

EWriteError::EWriteError() : Exception("ストリームへの書き込みエラー") {}

}  // namespace kazeruno
