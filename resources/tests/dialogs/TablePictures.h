// Pictures of the table's bitmaps as the kit decodes them, for a person to look at: the main
// toolbar's strip (bitmap-501.png), the file tree's images side by side (bitmap-2000-2023.png)
// and the about box's picture (bitmap-200.png), under <build dir>/screenshots.
#pragma once

// Writes the three pictures; a failure is reported to the running test.
void writeTablePictures();
