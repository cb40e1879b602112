#pragma once
// What a screen reader says for a combo box: its caption as the name, the chosen entry as the
// value. Qt's own combo interface on Linux gives the chosen entry as the name, so "饮料" would
// be read where the operator sees "分类：".

namespace ui {

// Makes every combo box of the program announce its accessible name (its caption). Called once
// at start, before any window is made.
void announceCombosByCaption();

} // namespace ui
