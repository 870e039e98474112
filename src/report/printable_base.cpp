#include "report/printable_base.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "storage/cp1251.h"
#include "storage/posix_file.h"

namespace {

QString Html(const std::string& cp1251) {
  return QString::fromStdString(storage::Cp1251ToUtf8(cp1251)).toHtmlEscaped();
}

}  // namespace

std::unique_ptr<QTextDocument> BaseDocument(const storage::BaseSnapshot& base) {
  const storage::KbRecord& q = base.questions;
  QString html = QStringLiteral(
      "<html><body style=\"color:#000000; background:#ffffff;\">"
      "<h1>%1</h1><p><b>Вопросы</b></p><ol>")
                     .arg(Html(q.BaseName().Text()));
  for (int k = 1; k <= 5; ++k) {
    const QString question = Html(q.Question(k).Text());
    html += QStringLiteral("<li>%1</li>")
                .arg(question.isEmpty() ? QStringLiteral("<i>(вопроса нет)</i>") : question);
  }
  html += QStringLiteral(
      "</ol><p><b>Обьекты</b> (%1)</p>"
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\" "
      "style=\"border-color:#000000; border-style:solid;\">"
      "<thead><tr><th width=\"4%\">№</th><th>имя</th>")
              .arg(base.objects.size());
  for (int k = 1; k <= 5; ++k) {
    const QString question = Html(q.Question(k).Text());
    html += QStringLiteral("<th>атрибут №%1%2</th>")
                .arg(k)
                .arg(question.isEmpty() ? QString() : QStringLiteral("<br/>") + question);
  }
  html += QStringLiteral("</tr></thead><tbody>");
  int row = 0;
  for (const auto& object : base.objects) {
    html += QStringLiteral("<tr><td align=\"right\">%1</td>").arg(++row);
    for (std::size_t f = 0; f < storage::kFieldCount; ++f)
      html += QStringLiteral("<td>%1</td>").arg(Html(object.fields[f].Text()));
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</tbody></table></body></html>");

  auto document = std::make_unique<QTextDocument>();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(8.5);
  document->setDefaultFont(font);
  document->setHtml(html);
  return document;
}

storage::Status WriteBasePdf(const storage::BaseSnapshot& base, const QString& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(300);
    // QTextDocument::print lays the pages out with margins of 2 cm itself.
    writer.setTitle(QString::fromStdString(storage::Cp1251ToUtf8(base.questions.BaseName().Text())));
    writer.setCreator(QStringLiteral("Квирлон"));
    BaseDocument(base)->print(&writer);
  }
  const QByteArray& bytes = buffer.data();
  return storage::ReplaceFile(QFile::encodeName(path).toStdString(),
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
