#pragma once

#include <functional>
#include <string>

#include "platform/exceptions.h"

namespace kazeruno {

// What an operation did: "ok", or the class and message of the exception it
// raised ("EFCreateError: ファイル … を作成できません").
std::string Outcome(const std::function<void()>& operation);

// The system cause nested in the exception that operation raised, as
// "<operation> <path>: <errno name>" ("replace /x/Pelutana.ini: EISDIR");
// "no cause" for an exception without one, "ok" when nothing was raised.
std::string CauseOf(const std::function<void()>& operation);

// Runs body in a forked child and returns what it returned; a child that dies
// or raises gives a text that says so. The child's changes to its own rights
// and mounts end with it.
std::string InChild(const std::function<std::string()>& body);

// In a child: moves into a mount namespace of its own whose mounts do not
// reach the rest of the system; false when the system does not allow it.
bool PrivateMounts();

}  // namespace kazeruno
