// The base window's commands: one table gives each its menu, name, text and
// keys; the toolbar shows the frequent ones.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUndoStack>

#include "table/base_document.h"
#include "table/table_window.h"
#include "ui_table_window.h"

namespace {

enum class Menu { kFile, kEdit, kBase };

// A row of the table: a command, or a separator (no name), or the place of
// the undo and redo items or of the recent bases' menu.
enum class Kind { kCommand, kSeparator, kUndo, kRedo, kRecentMenu };

struct ActionRow {
  Menu menu;
  Kind kind;
  const char* name;  // objectName, for tests and assistive technology
  const char* text;
  QKeySequence::StandardKey standard_keys;  // QKeySequence::UnknownKey: none
  const char* keys;                         // portable text ("Ctrl+D"); nullptr: none
  void (*run)(TableWindow& window);
};

// The toolbar's commands, in order; nullptr: a separator.
const char* const kToolbar[] = {"OpenBaseAction", "SaveAction", nullptr, "UndoAction", "RedoAction",
                                nullptr, "AddAction", "DeleteAction", nullptr, "ImportAction",
                                "PrintAction"};

constexpr auto kNoKey = QKeySequence::UnknownKey;

}  // namespace

void TableWindow::MakeActions() {
  // clang-format off
  static const ActionRow kRows[] = {
      {Menu::kFile, Kind::kCommand, "NewBaseAction", "&Новая база…", QKeySequence::New, nullptr,
       [](TableWindow& w) { emit w.NewBaseRequested(); }},
      {Menu::kFile, Kind::kCommand, "OpenBaseAction", "&Открыть базу…", QKeySequence::Open, nullptr,
       [](TableWindow& w) { emit w.OpenBaseRequested(); }},
      {Menu::kFile, Kind::kRecentMenu, "RecentMenu", "Недавние &базы", kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "SaveAction", "&Сохранить", QKeySequence::Save, nullptr,
       [](TableWindow& w) { w.Save(); }},
      {Menu::kFile, Kind::kCommand, "RestoreAction", "&Вернуть предыдущую", kNoKey, nullptr,
       [](TableWindow& w) { w.RestorePrevious(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "ImportAction", "&Импорт таблицы…", kNoKey, nullptr,
       [](TableWindow& w) { w.ImportCsv(); }},
      {Menu::kFile, Kind::kCommand, "ExportAction", "&Экспорт CSV…", kNoKey, nullptr,
       [](TableWindow& w) { w.ExportCsv(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "PdfAction", "В P&DF…", kNoKey, nullptr,
       [](TableWindow& w) { w.ExportPdf(); }},
      {Menu::kFile, Kind::kCommand, "PrintAction", "&Печать…", QKeySequence::Print, nullptr,
       [](TableWindow& w) { w.Print(); }},
      {Menu::kFile, Kind::kCommand, "KeyAction", "&Ключ для печати…", kNoKey, nullptr,
       [](TableWindow& w) { w.PrintKey(); }},
      {Menu::kFile, Kind::kCommand, "HtmlAction", "Опубликовать как в&еб-страницу…", kNoKey, nullptr,
       [](TableWindow& w) { w.ExportHtml(); }},
      {Menu::kFile, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kFile, Kind::kCommand, "CloseAction", "&Закрыть", QKeySequence::Close, nullptr,
       [](TableWindow& w) { w.close(); }},

      {Menu::kEdit, Kind::kUndo, "UndoAction", "&Отменить", QKeySequence::Undo, nullptr, nullptr},
      {Menu::kEdit, Kind::kRedo, "RedoAction", "&Повторить", QKeySequence::Redo, nullptr, nullptr},
      {Menu::kEdit, Kind::kSeparator, nullptr, nullptr, kNoKey, nullptr, nullptr},
      {Menu::kEdit, Kind::kCommand, "AddAction", "&Добавить строку", kNoKey, "Ins",
       [](TableWindow& w) { w.AddRow(); }},
      {Menu::kEdit, Kind::kCommand, "DuplicateAction", "&Копировать строку", kNoKey, "Ctrl+D",
       [](TableWindow& w) { w.DuplicateRow(); }},
      {Menu::kEdit, Kind::kCommand, "DeleteAction", "&Удалить строки", QKeySequence::Delete, nullptr,
       [](TableWindow& w) { w.DeleteRows(); }},
      {Menu::kEdit, Kind::kCommand, "UpAction", "В&ыше", kNoKey, "Alt+Up",
       [](TableWindow& w) { w.MoveRow(-1); }},
      {Menu::kEdit, Kind::kCommand, "DownAction", "Н&иже", kNoKey, "Alt+Down",
       [](TableWindow& w) { w.MoveRow(+1); }},

      {Menu::kBase, Kind::kCommand, "EditBaseAction", "&Имя и вопросы", kNoKey, "Ctrl+E",
       [](TableWindow& w) { w.EditBaseFields(); }},
      {Menu::kBase, Kind::kCommand, "CheckAction", "&Проверка", kNoKey, "F7",
       [](TableWindow& w) { w.CheckNow(); }},
  };
  // clang-format on

  QMenu* menus[] = {menuBar()->addMenu(QStringLiteral("&Файл")), menuBar()->addMenu(QStringLiteral("&Правка")),
                    menuBar()->addMenu(QStringLiteral("&База"))};
  QToolBar* tools = addToolBar(QStringLiteral("основные действия"));
  tools->setObjectName(QStringLiteral("MainToolBar"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

  for (const ActionRow& row : kRows) {
    QMenu* menu = menus[static_cast<int>(row.menu)];
    QAction* action = nullptr;
    switch (row.kind) {
      case Kind::kSeparator:
        menu->addSeparator();
        continue;
      case Kind::kRecentMenu:
        recent_menu_ = menu->addMenu(QString::fromUtf8(row.text));
        recent_menu_->setObjectName(QString::fromLatin1(row.name));
        recent_menu_->setEnabled(false);
        continue;
      case Kind::kUndo:
        action = UndoStack().createUndoAction(this, QString::fromUtf8(row.text));
        break;
      case Kind::kRedo:
        action = UndoStack().createRedoAction(this, QString::fromUtf8(row.text));
        break;
      case Kind::kCommand: {
        const auto run = row.run;
        action = Action(row.name, QString::fromUtf8(row.text),
                        row.keys ? QKeySequence(QString::fromLatin1(row.keys)) : QKeySequence(),
                        [this, run] { run(*this); });
        break;
      }
    }
    action->setObjectName(QString::fromLatin1(row.name));
    // The platform's keys, all of them (Ctrl+Shift+Z and Ctrl+Y for redo).
    if (row.standard_keys != kNoKey) action->setShortcuts(row.standard_keys);
    menu->addAction(action);
    if (QLatin1String(row.name) == QLatin1String("AddAction")) add_ = action;
    if (QLatin1String(row.name) == QLatin1String("DuplicateAction")) duplicate_ = action;
    if (QLatin1String(row.name) == QLatin1String("DeleteAction")) delete_ = action;
    if (QLatin1String(row.name) == QLatin1String("UpAction")) up_ = action;
    if (QLatin1String(row.name) == QLatin1String("DownAction")) down_ = action;
  }
  for (const char* name : kToolbar) {
    if (!name) {
      tools->addSeparator();
      continue;
    }
    tools->addAction(findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
  }
  // Delete belongs to the table: in a field it deletes text.
  delete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  ui->ObjectsView->addAction(delete_);
}
