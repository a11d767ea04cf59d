// The product picture behind the prompts and the main screen.
#pragma once

namespace frame {

void DrawTitleArea();

}  // namespace frame
