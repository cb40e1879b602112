#pragma once
// How the sales list and the sale-line list show a bill's or a line's return state.

#include <QString>

namespace sales {

inline const QString ReturnedWord = QStringLiteral("退单");
inline const QString NormalWord = QStringLiteral("正常");

// '1' is returned; any other stored text, the empty one included, shows as normal.
inline QString returnStateWord(const QString& stored)
{
    return stored == QStringLiteral("1") ? ReturnedWord : NormalWord;
}

} // namespace sales
