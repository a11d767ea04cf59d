// The dialog that asks for the year to be booked.
#pragma once

namespace frame {

// Sets Year and YearText.
void YearPrompt();

}  // namespace frame
