#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace kazeruno {

// The inputs of one batch, from the window's fields or the command line, once
// the counts have passed their tests. Texts are native bytes, unchanged.
struct TCreationRequest {
    std::string TargetFolder;  // the folder the batch goes into, as given
    std::string Prefix;        // leading text of the parent names, may be empty
    std::string Suffix;        // trailing text of the parent names, may be empty
    std::int32_t Count = 0;    // number of parent folders
    bool WithChildren = false;
    std::string ChildPrefix;      // used only WithChildren
    std::string ChildSuffix;      // used only WithChildren
    std::int32_t ChildCount = 0;  // used only WithChildren
};

// How many folders request names: its parents and, WithChildren, each one's
// children; a count below one names none.
constexpr std::int64_t FolderTotal(const TCreationRequest& request) {
    const std::int64_t parents = std::max(request.Count, 0);
    const std::int64_t children = request.WithChildren ? std::max(request.ChildCount, 0) : 0;
    return parents * (1 + children);
}

}  // namespace kazeruno
