#pragma once
// The bases opened before, the last first, kept in a settings file (by
// default kvirlon/kvirlon.conf in the user's XDG configuration folder).

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/dialogs.h"

class RecentBases {
 public:
  explicit RecentBases(QString settings_file);
  // The user's settings file.
  static QString DefaultFile();

  QStringList Folders() const;
  // The folders with the names their bases now have.
  QList<RecentBase> List() const;
  // The last base used, when its folder still holds a base.
  std::optional<QString> LastWithBase() const;
  // `folder` (made absolute) goes first; at most kKept are remembered.
  void Add(const QString& folder);

  static constexpr int kKept = 8;

 private:
  QString file_;
};
