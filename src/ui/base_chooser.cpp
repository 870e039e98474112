#include "ui/base_chooser.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <optional>

#include "storage/operations.h"
#include "ui/widget_text.h"

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The file dialog's entries, a folder that holds a base named with it.
class BaseNames : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == 0) {
      const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
      const QModelIndex source = mapToSource(index);
      if (files && files->isDir(source)) {
        if (const auto name = BaseNameOf(files->filePath(source)))
          return name->isEmpty() ? BaseChooser::tr("%1 — база без имени").arg(files->fileName(source))
                                 : BaseChooser::tr("%1 — база «%2»").arg(files->fileName(source), *name);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }

 private:
  // The name of the base in `folder` (empty for a base without one),
  // nothing when the folder holds none; each folder is looked at once.
  std::optional<QString> BaseNameOf(const QString& folder) const {
    const auto known = names_.constFind(folder);
    if (known != names_.constEnd()) return *known;
    std::optional<QString> name;
    if (storage::HoldsBase(Native(folder))) name = ToUi(storage::BaseNameAt(Native(folder)));
    names_.insert(folder, name);
    return name;
  }

  mutable QHash<QString, std::optional<QString>> names_;
};

}  // namespace

QString BaseFilesFilter() {
  // "?" stands for the blank: a pattern cannot hold one.
  return BaseChooser::tr("Базы знаний (база?вопросов.db база?обьектов.db)");
}

BaseChooser::BaseChooser(QWidget* parent, const QString& title, const QString& start)
    : QFileDialog(parent, title, start) {
  setObjectName(QStringLiteral("BaseChooser"));
  // Qt's own dialog: it reaches assistive technology like every other window.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::HideNameFilterDetails);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  setNameFilters({BaseFilesFilter(), tr("Все файлы (*)")});
  setProxyModel(new BaseNames(this));
  setAccessibleName(title);
}

void BaseChooser::accept() {
  const QString selected = selectedFiles().value(0);
  const QFileInfo info(selected);
  if (info.isDir() && storage::HoldsBase(Native(selected))) {
    chosen_ = info.absoluteFilePath();
    QDialog::accept();
    return;
  }
  QFileDialog::accept();
}

QString BaseChooser::Chosen() const {
  return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_;
}
