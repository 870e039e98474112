#pragma once
// Dialogs for tests: answers come from queues, and every box shown is logged
// with its kind and text. No test waits for a person.

#include <QList>
#include <QString>
#include <optional>

#include "editor/dialogs.h"

struct ScriptedDialogs : Dialogs {
  struct Shown {
    QString kind;  // "prompt", "message", "warning", "error", "save"
    QString text;
  };

  bool Prompt(QWidget*, const QString& text) override {
    shown.append({QStringLiteral("prompt"), text});
    return prompt_answers.isEmpty() ? false : prompt_answers.takeFirst();
  }
  void Message(QWidget*, const QString& text) override {
    shown.append({QStringLiteral("message"), text});
  }
  void Warning(QWidget*, const QString& text) override {
    shown.append({QStringLiteral("warning"), text});
  }
  void Error(QWidget*, const QString& text) override {
    shown.append({QStringLiteral("error"), text});
  }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest& request) override {
    shown.append({QStringLiteral("save"), request.title});
    last_request = request;
    return save_answers.isEmpty() ? std::nullopt : save_answers.takeFirst();
  }

  // Texts of the boxes of one kind, in order.
  QStringList Texts(const QString& kind) const {
    QStringList out;
    for (const auto& s : shown)
      if (s.kind == kind) out.append(s.text);
    return out;
  }
  QStringList Kinds() const {
    QStringList out;
    for (const auto& s : shown) out.append(s.kind);
    return out;
  }

  QList<Shown> shown;
  QList<bool> prompt_answers;
  QList<std::optional<QString>> save_answers;
  SaveRequest last_request;
};
