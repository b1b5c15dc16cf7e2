#pragma once

#include <QString>

namespace kazeruno {

struct TCreationRequest;

// What a create command with request will make, in a sentence for the create
// button's tooltip: the target folder, the first and last names, how many, and
// with children the first and last child names and the total of folders.
QString CreatePreview(const TCreationRequest& request);

}  // namespace kazeruno
