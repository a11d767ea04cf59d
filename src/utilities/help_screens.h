// The help screens of the Information menu.
#pragma once

namespace utilities {

void ShowProgramInfo();
void ShowOperatingHints();
// Which = 0 FINORAK.TXT, 1 VWL.TXT, 2 BWL.TXT.
void ShowHandbookScreen(int which);

}  // namespace utilities
