// The printing of the documentation files.
#pragma once

#include <string_view>

namespace utilities {

void OfferPrint(std::string_view name);
void PrintTextFile(std::string_view name);

}  // namespace utilities
