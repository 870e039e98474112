// The base window's commands: one table gives each its menu, name, text and
// keys; the toolbar shows the frequent ones.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

#include "table/base_document.h"
#include "table/table_window.h"
#include "ui/undo_actions.h"
#include "ui_table_window.h"

namespace {

// The values index the `menus` array in MakeActions, so their order must match the order in which
// the four menus are added to the menu bar.
enum class Menu { kFile, kEdit, kBase, kHelp };

// A row of the table: a command, or a separator (no name), or the place of
// the undo and redo items or of the recent bases' menu.
enum class Kind { kCommand, kSeparator, kUndo, kRedo, kRecentMenu };

// A row's kind decides which fields are read. Separators use only `menu`. The recent menu uses
// `menu`, `name` and `text`. Undo and redo use `menu`, `name` and `standard_keys`. Commands use
// every field.
struct ActionRow {
  Menu menu;
  Kind kind;
  const char* name;  // objectName, for tests and assistive technology
  const char* text;  // in the catalogues' context "TableWindow"; the undo items name their step
  QKeySequence::StandardKey standard_keys;  // QKeySequence::UnknownKey: none
  const char* keys;                         // portable text ("Ctrl+D"); nullptr: none
  // Called with the window when the command's action is triggered. It is null on every other kind
  // of row, and nothing reads it there.
  void (*run)(TableWindow& window);
};

// The toolbar's commands, in order; nullptr: a separator.
const char* const kToolbar[] = {
    "OpenBaseAction",    "SaveAction",   nullptr, "UndoAction",   "RedoAction",  nullptr,
    "AddAction",         "DeleteAction", nullptr, "ImportAction", "PrintAction", nullptr,
    "ConsultationAction"};

// Compared with each row's standard_keys to skip setShortcuts for rows that take no platform keys.
constexpr auto kNoKey = QKeySequence::UnknownKey;

}  // namespace

// Builds the menu bar from kRows and the toolbar from kToolbar. It keeps the eight editing actions
// in members and the recent bases' menu in recent_menu_. The undo stack and ui->ObjectsView are
// used here, so both must exist before this is called.
void TableWindow::MakeActions() {
  // clang-format off
  static const ActionRow kRows[] = {
      {Menu::kFile, Kind::kCommand, "NewBaseAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Новая база…"), QKeySequence::New, nullptr,
       [](TableWindow& w) { emit w.NewBaseRequested(); }},
      {Menu::kFile, Kind::kCommand, "OpenBaseAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Открыть базу…"), QKeySequence::Open, nullptr,
       [](TableWindow& w) { emit w.OpenBaseRequested(); }},
      {Menu::kFile, Kind::kRecentMenu, "RecentMenu",
       QT_TRANSLATE_NOOP("TableWindow", "Недавние &базы"), kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "SaveAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Сохранить"), QKeySequence::Save, nullptr,
       [](TableWindow& w) { w.Save(); }},
      {Menu::kFile, Kind::kCommand, "RestoreAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Вернуть предыдущую"), kNoKey, nullptr,
       [](TableWindow& w) { w.RestorePrevious(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "ImportAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Импорт таблицы…"), kNoKey, nullptr,
       [](TableWindow& w) { w.ImportCsv(); }},
      {Menu::kFile, Kind::kCommand, "ExportAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Экспорт CSV…"), kNoKey, nullptr,
       [](TableWindow& w) { w.ExportCsv(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "PdfAction",
       QT_TRANSLATE_NOOP("TableWindow", "В P&DF…"), kNoKey, nullptr,
       [](TableWindow& w) { w.ExportPdf(); }},
      {Menu::kFile, Kind::kCommand, "PrintAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Печать…"), QKeySequence::Print, nullptr,
       [](TableWindow& w) { w.Print(); }},
      {Menu::kFile, Kind::kCommand, "KeyAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Ключ для печати…"), kNoKey, nullptr,
       [](TableWindow& w) { w.PrintKey(); }},
      {Menu::kFile, Kind::kCommand, "HtmlAction",
       QT_TRANSLATE_NOOP("TableWindow", "Опубликовать как в&еб-страницу…"), kNoKey, nullptr,
       [](TableWindow& w) { w.ExportHtml(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "CloseAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Закрыть"), QKeySequence::Close, nullptr,
       [](TableWindow& w) { w.close(); }},

      {Menu::kEdit, Kind::kUndo, "UndoAction", nullptr, QKeySequence::Undo, nullptr, nullptr},
      {Menu::kEdit, Kind::kRedo, "RedoAction", nullptr, QKeySequence::Redo, nullptr, nullptr},
      {Menu::kEdit, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kEdit, Kind::kCommand, "AddAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Добавить строку"), kNoKey, "Ins",
       [](TableWindow& w) { w.AddRow(); }},
      {Menu::kEdit, Kind::kCommand, "DuplicateAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Копировать строку"), kNoKey, "Ctrl+D",
       [](TableWindow& w) { w.DuplicateRow(); }},
      {Menu::kEdit, Kind::kCommand, "DeleteAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Удалить строки"), QKeySequence::Delete, nullptr,
       [](TableWindow& w) { w.DeleteRows(); }},
      {Menu::kEdit, Kind::kCommand, "UpAction",
       QT_TRANSLATE_NOOP("TableWindow", "В&ыше"), kNoKey, "Alt+Up",
       [](TableWindow& w) { w.MoveRow(-1); }},
      {Menu::kEdit, Kind::kCommand, "DownAction",
       QT_TRANSLATE_NOOP("TableWindow", "Н&иже"), kNoKey, "Alt+Down",
       [](TableWindow& w) { w.MoveRow(+1); }},
      {Menu::kEdit, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kEdit, Kind::kCommand, "PictureFileAction",
       QT_TRANSLATE_NOOP("TableWindow", "Картинка из &файла…"), kNoKey, "Ctrl+Shift+P",
       [](TableWindow& w) { w.PictureFromFile(); }},
      {Menu::kEdit, Kind::kCommand, "PastePictureAction",
       QT_TRANSLATE_NOOP("TableWindow", "Вст&авить картинку"), kNoKey, "Ctrl+Shift+V",
       [](TableWindow& w) { w.PastePicture(); }},
      {Menu::kEdit, Kind::kCommand, "RemovePictureAction",
       QT_TRANSLATE_NOOP("TableWindow", "У&брать картинку"), kNoKey, nullptr,
       [](TableWindow& w) { w.RemovePicture(); }},

      {Menu::kBase, Kind::kCommand, "EditBaseAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Имя и вопросы"), kNoKey, "Ctrl+E",
       [](TableWindow& w) { w.EditBaseFields(); }},
      {Menu::kBase, Kind::kCommand, "CheckAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Проверка"), kNoKey, "F7",
       [](TableWindow& w) { w.CheckNow(); }},
      {Menu::kBase, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kBase, Kind::kCommand, "ConsultationAction", QT_TRANSLATE_NOOP("TableWindow", "&Консультация"),
       kNoKey, "F5", [](TableWindow& w) { w.StartConsultation(); }},
      {Menu::kBase, Kind::kCommand, "ClassicEditorAction",
       QT_TRANSLATE_NOOP("TableWindow", "&Редактор (классический)"), kNoKey, nullptr,
       [](TableWindow& w) { w.OpenClassicEditor(); }},

      {Menu::kHelp, Kind::kCommand, "GuideAction", QT_TRANSLATE_NOOP("TableWindow", "&Руководство"),
       QKeySequence::HelpContents, nullptr, [](TableWindow& w) { emit w.GuideRequested(); }},
      {Menu::kHelp, Kind::kCommand, "AboutAction", QT_TRANSLATE_NOOP("TableWindow", "&О программе"), kNoKey,
       nullptr, [](TableWindow& w) { emit w.AboutRequested(); }},
  };
  // clang-format on

  QMenu* menus[] = {menuBar()->addMenu(tr("&Файл")), menuBar()->addMenu(tr("&Правка")),
                    menuBar()->addMenu(tr("&База")), menuBar()->addMenu(tr("&Справка"))};
  // The toolbar stays in place and shows only texts, the same texts the menu items carry.
  QToolBar* tools = addToolBar(tr("основные действия"));
  // QMainWindow::saveState and restoreState tell toolbars apart by this name.
  tools->setObjectName(QStringLiteral("MainToolBar"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

  // Rows are added in table order, so within each menu the order of kRows is the order of its
  // items and separators.
  for (const ActionRow& row : kRows) {
    QMenu* menu = menus[static_cast<int>(row.menu)];
    // QT_TRANSLATE_NOOP only marks the source text. tr here looks it up in TableWindow's context,
    // the same context the marks name. Rows without a text get an empty string.
    const QString text = row.text ? tr(row.text) : QString();
    QAction* action = nullptr;
    switch (row.kind) {
      case Kind::kSeparator:
        menu->addSeparator();
        // Continuing skips the code below it, which needs an action.
        continue;
      case Kind::kRecentMenu:
        // The menu is created disabled and has no items yet; it is reached later through
        // recent_menu_.
        recent_menu_ = menu->addMenu(text);
        recent_menu_->setObjectName(QString::fromLatin1(row.name));
        recent_menu_->setEnabled(false);
        continue;
      case Kind::kUndo:
        // The undo and redo actions take their texts from the stack's steps, which is why their
        // rows give none.
        action = CreateUndoAction(UndoStack(), this);
        break;
      case Kind::kRedo:
        action = CreateRedoAction(UndoStack(), this);
        break;
      case Kind::kCommand: {
        // The lambda captures the function pointer and the window. Triggering the action runs the
        // row's command on this window.
        const auto run = row.run;
        // Keys are parsed as portable text, so "Ctrl+D" reads the same whatever the user's
        // language. A row without keys gets an empty sequence.
        action = Action(row.name, text,
                        row.keys ? QKeySequence::fromString(QString::fromLatin1(row.keys),
                                                            QKeySequence::PortableText)
                                 : QKeySequence(),
                        [this, run] { run(*this); });
        break;
      }
    }
    // Every action gets its row's name, undo and redo included. The toolbar lookup below finds
    // actions only by this name.
    action->setObjectName(QString::fromLatin1(row.name));
    // The platform's keys, all of them (Ctrl+Shift+Z and Ctrl+Y for redo).
    if (row.standard_keys != kNoKey) action->setShortcuts(row.standard_keys);
    menu->addAction(action);
    // Only rows with a name reach this point, since separators and the recent menu continued
    // earlier. Each name compared here stores its action in its member.
    if (QLatin1String(row.name) == QLatin1String("AddAction")) add_ = action;
    if (QLatin1String(row.name) == QLatin1String("DuplicateAction")) duplicate_ = action;
    if (QLatin1String(row.name) == QLatin1String("DeleteAction")) delete_ = action;
    if (QLatin1String(row.name) == QLatin1String("UpAction")) up_ = action;
    if (QLatin1String(row.name) == QLatin1String("DownAction")) down_ = action;
    if (QLatin1String(row.name) == QLatin1String("PictureFileAction")) picture_file_ = action;
    if (QLatin1String(row.name) == QLatin1String("PastePictureAction")) paste_picture_ = action;
    if (QLatin1String(row.name) == QLatin1String("RemovePictureAction")) remove_picture_ = action;
  }
  // Each name must equal a name in kRows exactly, because the action is looked up by objectName
  // among the window's direct children.
  for (const char* name : kToolbar) {
    if (!name) {
      tools->addSeparator();
      continue;
    }
    tools->addAction(findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
  }
  // Delete belongs to the table: in a field it deletes text.
  delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // With WidgetWithChildrenShortcut, the shortcut fires only while the focus is in the view or one
  // of its children; adding the action to the view is what sets that widget. The menu item still
  // works from anywhere.
  ui->ObjectsView->addAction(delete_);
}
