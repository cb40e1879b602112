#include "ui/qt_texts.h"

#include <cstring>

namespace ui {

QString MissingQtTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    struct Text {
        const char* context;
        const char* source;
        const char* chinese;
    };
    // The file dialog's type of a folder and of a disk's root.
    static const Text texts[] = {{"QAbstractFileIconProvider", "Folder", "文件夹"},
                                 {"QAbstractFileIconProvider", "Drive", "驱动器"}};
    for (const Text& text : texts)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.chinese);
    return {};
}

} // namespace ui
