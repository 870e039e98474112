// Qt's own texts that Qt's Russian catalogue for this Qt lacks, named here so
// that lupdate carries them into kvirlon_qt_ru.ts: the file dialog's type
// of a folder and of a drive. Nothing here runs.

#include <QtGlobal>

namespace {

struct QtText {
  const char* source;
  const char* disambiguation;
};
[[maybe_unused]] const QtText kQtTexts[] = {
    QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms"),
    {QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"), nullptr},
};

}  // namespace
