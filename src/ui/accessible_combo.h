#pragma once
// What a screen reader says for a combo box: its caption as the name and the chosen entry as
// its text and value, so that a reader speaks both ("分类： 日用品"); a change of entry, by
// the arrow keys, the popup or the program, is announced with the new entry. The popup's list
// stays a child and opening it an action. Qt's own combo interface on Linux gives the chosen
// entry as the name, so "饮料" would be read where the operator sees "分类：".

namespace ui {

// Makes every combo box of the program speak its caption and its entry. Called once at start,
// before any window is made.
void announceCombosByCaption();

} // namespace ui
