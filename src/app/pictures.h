#pragma once
// The pictures and menu icons of the windows, drawn in code.

#include <QPixmap>

namespace app {

enum class Picture { Logo, Shop, QrCode, Key };

QPixmap picture(Picture which, QSize size);
// The seven 25 × 25 icons of the function menu, slots 1 to 7.
QPixmap menuIcon(int slot);

} // namespace app
