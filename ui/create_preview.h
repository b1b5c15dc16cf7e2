#pragma once

#include <QString>

namespace kazeruno {

struct TCreationRequest;

// What a create command with request will make, in a sentence for the create
// button's tooltip: the target folder, the first and last names, how many, and
// with children the first and last child names and the total of folders.
// Names that are bare numbers stand in quotes: "/home/user に「01」～「10」を作成します（10 個）".
QString CreatePreview(const TCreationRequest& request);

}  // namespace kazeruno
