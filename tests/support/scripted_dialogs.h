#pragma once
// Dialogs for tests: answers come from queues, and every box shown is logged
// with its kind and text. No test waits for a person.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstring>
#include <optional>

#include "ui/dialogs.h"

// The kinds of box the program shows.
enum class Box {
  kPrompt,
  kMessage,
  kWarning,
  kError,
  kSave,
  kAskToSave,
  kOpen,
  kImportPreview,
  kPrint,
  kAsk,
  kPreview,
  kFolder,
  kStart,
  kStale,
  kOpenBase,
  kWritten,
  kAbout
};

// For test failure messages (found by QTest through argument lookup).
inline char* toString(Box box) {
  static const char* const kNames[] = {"prompt",      "message", "warning",        "error", "save",
                                       "ask to save", "open",    "import preview", "print", "ask",
                                       "preview",     "folder",  "start",          "stale", "open base",
                                       "written",     "about"};
  return ::strdup(kNames[static_cast<int>(box)]);
}

struct ScriptedDialogs : Dialogs {
  struct Shown {
    Box kind;
    QString text;
  };

  bool Prompt(QWidget*, const QString& text) override {
    shown.append({Box::kPrompt, text});
    return prompt_answers.isEmpty() ? false : prompt_answers.takeFirst();
  }
  // The program's own questions take their answers from the same queue.
  bool Ask(QWidget*, const QString& text) override {
    shown.append({Box::kAsk, text});
    return prompt_answers.isEmpty() ? false : prompt_answers.takeFirst();
  }
  void Message(QWidget*, const QString& text) override { shown.append({Box::kMessage, text}); }
  void Warning(QWidget*, const QString& text) override { shown.append({Box::kWarning, text}); }
  void Error(QWidget*, const QString& text) override { shown.append({Box::kError, text}); }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest& request) override {
    shown.append({Box::kSave, request.title});
    last_request = request;
    return save_answers.isEmpty() ? std::nullopt : save_answers.takeFirst();
  }

  SaveChoice AskToSave(QWidget*, const QString& text) override {
    shown.append({Box::kAskToSave, text});
    return save_choices.isEmpty() ? SaveChoice::kCancel : save_choices.takeFirst();
  }
  // The text, and "(reapply)" after it when that way was offered.
  StaleChoice AskStale(QWidget*, const QString& text, bool can_reapply) override {
    shown.append({Box::kStale, text + (can_reapply ? QStringLiteral(" (reapply)") : QString())});
    return stale_choices.isEmpty() ? StaleChoice::kCancel : stale_choices.takeFirst();
  }
  std::optional<QString> OpenFileName(QWidget*, const SaveRequest& request) override {
    shown.append({Box::kOpen, request.title});
    last_request = request;
    return open_answers.isEmpty() ? std::nullopt : open_answers.takeFirst();
  }

  // Shown as the dialog shows it: first as found, then (when answered) for
  // the answer; both states are kept. The text: "header" when the first row
  // is taken for the header, "+questions" when taking them is offered from
  // the start.
  std::optional<ImportOptions> PreviewImport(QWidget*, ImportPreview& preview) override {
    const ImportPreviewState first = preview.Show(ImportOptions{});
    previews.append(first);
    shown.append(
        {Box::kImportPreview, (first.header ? QStringLiteral("header") : QString()) +
                                  (first.questions ? QStringLiteral("+questions") : QString())});
    if (import_answers.isEmpty() || !import_answers.front()) {
      if (!import_answers.isEmpty()) import_answers.removeFirst();
      return std::nullopt;
    }
    const ImportOptions answer = *import_answers.takeFirst();
    previews.append(preview.Show(answer));
    return answer;
  }
  // The job is kept (it holds its pages) for the test to paint where it likes.
  PrintOutcome PrintPages(QWidget*, const PrintJob& job) override {
    shown.append({Box::kPrint, job.title});
    jobs.append(job);
    return print_outcome;
  }
  std::optional<QString> ChooseFolder(QWidget*, const QString& title, const QString& start) override {
    shown.append({Box::kFolder, title});
    last_folder_start = start;
    return folder_answers.isEmpty() ? std::nullopt : folder_answers.takeFirst();
  }
  StartChoice ChooseStart(const QList<RecentBase>& recent) override {
    QStringList folders;
    for (const RecentBase& base : recent) folders << base.folder;
    shown.append({Box::kStart, folders.join(u'\n')});
    return start_answers.isEmpty() ? StartChoice{} : start_answers.takeFirst();
  }
  std::optional<QString> ChooseBase(QWidget*, const QString& title, const QString& start) override {
    shown.append({Box::kOpenBase, title});
    last_folder_start = start;
    return base_answers.isEmpty() ? std::nullopt : base_answers.takeFirst();
  }
  // "Показать в папке" is pressed when `show_in_folder` says so; the files
  // it would have shown are kept.
  void FileWritten(QWidget*, const QString& text, const QString& file) override {
    shown.append({Box::kWritten, text});
    if (show_in_folder) shown_in_folder.append(file);
  }
  void About(QWidget*, const QString& text) override { shown.append({Box::kAbout, text}); }
  PreviewChoice PreviewPages(QWidget*, const PrintJob& job) override {
    shown.append({Box::kPreview, job.title});
    jobs.append(job);
    return preview_answers.isEmpty() ? PreviewChoice::kClosed : preview_answers.takeFirst();
  }

  // Texts of the boxes of one kind, in order.
  QStringList Texts(Box kind) const {
    QStringList out;
    for (const auto& s : shown)
      if (s.kind == kind) out.append(s.text);
    return out;
  }
  QList<Box> Kinds() const {
    QList<Box> out;
    for (const auto& s : shown) out.append(s.kind);
    return out;
  }

  QList<Shown> shown;
  QList<bool> prompt_answers;
  QList<std::optional<QString>> save_answers;
  QList<SaveChoice> save_choices;
  QList<StaleChoice> stale_choices;
  QList<std::optional<QString>> open_answers;
  QList<std::optional<ImportOptions>> import_answers;
  QList<ImportPreviewState> previews;
  PrintOutcome print_outcome = PrintOutcome::kPrinted;
  QList<PreviewChoice> preview_answers;
  QList<PrintJob> jobs;
  SaveRequest last_request;
  QList<std::optional<QString>> folder_answers;
  QString last_folder_start;
  QList<StartChoice> start_answers;
  QList<std::optional<QString>> base_answers;
  bool show_in_folder = false;
  QStringList shown_in_folder;
};
