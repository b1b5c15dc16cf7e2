#pragma once

#include <string>

#include "core/creation_request.h"

namespace kazeruno {

// Requests as the window builds them, for the batch tests.

// count parents named prefix + number + suffix in target, no children.
inline TCreationRequest Flat(const std::string& target, const std::string& prefix, int count,
                             const std::string& suffix = "") {
    TCreationRequest request;
    request.TargetFolder = target;
    request.Prefix = prefix;
    request.Suffix = suffix;
    request.Count = count;
    return request;
}

// As Flat, each parent with childCount children named childPrefix + number.
inline TCreationRequest Nested(const std::string& target, const std::string& prefix, int count,
                               const std::string& childPrefix, int childCount) {
    TCreationRequest request = Flat(target, prefix, count);
    request.WithChildren = true;
    request.ChildPrefix = childPrefix;
    request.ChildCount = childCount;
    return request;
}

}  // namespace kazeruno
