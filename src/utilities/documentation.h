// The help screens of the Information menu and the printing of the documentation files.
#pragma once

#include <string_view>

namespace utilities {

void ShowProgramInfo();
void ShowOperatingHints();
// Which = 0 FINORAK.TXT, 1 VWL.TXT, 2 BWL.TXT.
void ShowHandbookScreen(int which);
void OfferPrint(std::string_view name);
void PrintTextFile(std::string_view name);

}  // namespace utilities
