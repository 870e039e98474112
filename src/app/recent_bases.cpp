/*
 * Keeps the recently opened base folders, newest first, as a string list under one key of an
 * INI-format settings file. Each call reads or writes the file afresh, so the object holds only
 * the file's path, and Add writes only when the list changes.
 */
#include "app/recent_bases.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "storage/operations.h"
#include "ui/widget_text.h"

namespace {

const QString kKey = QStringLiteral("bases/recent");

// Storage calls take paths in the file system's local 8-bit encoding rather than as QString.
std::string Native(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

RecentBases::RecentBases(QString settings_file) : file_(std::move(settings_file)) {}

QString RecentBases::DefaultFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/kvirlon/kvirlon.conf");
}

QStringList RecentBases::Folders() const {
  return QSettings(file_, QSettings::IniFormat).value(kKey).toStringList();
}

QList<RecentBase> RecentBases::List() const {
  QList<RecentBase> out;
  for (const QString& folder : Folders())
    out.append({folder, ToUi(storage::BaseNameAt(Native(folder)))});
  return out;
}

std::optional<QString> RecentBases::LastWithBase() const {
  const QStringList folders = Folders();
  if (folders.isEmpty() || !storage::HoldsBase(Native(folders.first()))) return std::nullopt;
  return folders.first();
}

void RecentBases::Add(const QString& folder) {
  // Made absolute so that one folder reached by different relative paths is stored once.
  const QString absolute = QDir(folder).absolutePath();
  const QStringList before = Folders();
  QStringList folders = before;
  // Removing before prepending keeps each folder once: adding A to [B, A] gives [A, B].
  folders.removeAll(absolute);
  folders.prepend(absolute);
  while (folders.size() > kKept) folders.removeLast();
  // The base used last time, opened again, leaves the file as it is: a start
  // does not wait for the settings file's lock and its writes to the disk.
  if (folders == before) return;
  QSettings settings(file_, QSettings::IniFormat);
  settings.setValue(kKey, folders);
}
