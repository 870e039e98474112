// Printed pages: where words break, and where blocks go on the pages.

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <utility>
#include <vector>

#include "report/hyphenation.h"
#include "report/page_layout.h"

using report::Block;
using report::BreakLines;
using report::PagedDocument;

namespace {

// The word with "=" at each hyphenation point.
QString Marked(const QString& word) {
  QString out;
  int last = 0;
  for (int p : report::HyphenationPoints(word)) {
    out += word.mid(last, p - last) + u'=';
    last = p;
  }
  return out + word.mid(last);
}

// Why `lines` are not `text` broken between words, after a hyphen the text
// holds, or at a hyphen added inside a word; empty when they are.
QString Rebuilt(const QStringList& lines, const QString& text) {
  const QString whole = text.simplified();
  int pos = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const int end = pos + static_cast<int>(line.size());
    if (whole.mid(pos, line.size()) == line &&
        (end == whole.size() || whole[end] == u' ' || line.endsWith(u'-'))) {
      pos = end;
    } else if (line.endsWith(u'-') && i + 1 < lines.size() &&
               whole.mid(pos, line.size() - 1) == line.chopped(1) && whole[end - 1] != u' ') {
      pos = end - 1;
      continue;
    } else {
      return QStringLiteral("line %1 \"%2\"").arg(i + 1).arg(line);
    }
    if (pos < whole.size() && whole[pos] == u' ') ++pos;
  }
  return pos == whole.size() ? QString() : QStringLiteral("missing \"%1\"").arg(whole.mid(pos));
}

// What painting a document puts on each page: the blocks' names with their tops.
using Painted = std::vector<std::pair<QString, double>>;

Block Named(const QString& name, double height, Painted& log, bool keep = false, int header = -1) {
  return Block{height,
               [name, &log](QPainter& painter) {
                 // At 720 dots an inch one layout unit is one dot.
                 log.emplace_back(name, painter.worldTransform().dy());
               },
               keep, header};
}

std::vector<Painted> PaintEachPage(const PagedDocument& document, Painted& log) {
  std::vector<Painted> pages;
  for (int page = 1; page <= document.PageCount(); ++page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(720);
    log.clear();
    document.Paint(writer, {page});
    pages.push_back(log);
  }
  return pages;
}

}  // namespace

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(report::HyphenationAvailable(), "the Russian hyphenation patterns"); }

  void hyphenationPointsOfWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("marked");
    QTest::newRow("a Russian word") << QStringLiteral("металлический") << QStringLiteral("ме=тал=ли=че=ский");
    QTest::newRow("capital letter as small") << QStringLiteral("Обыкновенная") << QStringLiteral("Обык=новен=ная");
    QTest::newRow("punctuation round the word")
        << QStringLiteral("(широкохвостый),") << QStringLiteral("(ши=роко=хво=стый),");
    QTest::newRow("each part of a compound") << QStringLiteral("серо-зелёный") << QStringLiteral("се=ро-зелё=ный");
    QTest::newRow("too short") << QStringLiteral("ёж") << QStringLiteral("ёж");
    QTest::newRow("not Russian") << QStringLiteral("Pseudopodoces") << QStringLiteral("Pseudopodoces");
  }
  void hyphenationPointsOfWords() {
    QFETCH(QString, word);
    QFETCH(QString, marked);
    QCOMPARE(Marked(word), marked);
  }

  void linesBreakBetweenWordsAndHyphenateWhatIsTooWide_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("width_of");  // the column is as wide as this text
    QTest::addColumn<QStringList>("lines");  // empty: only the general rules are checked
    QTest::newRow("words that fit go whole to the next line")
        << QStringLiteral("лес и поле у реки") << QStringLiteral("лес и поле")
        << QStringList{QStringLiteral("лес и поле"), QStringLiteral("у реки")};
    QTest::newRow("a word wider than the column, at its points")
        << QStringLiteral("высокопревосходительство") << QStringLiteral("высокопре-")
        << QStringList{QStringLiteral("высокопре-"), QStringLiteral("восходи-"), QStringLiteral("тельство")};
    QTest::newRow("a too wide word starts a line of its own")
        << QStringLiteral("у высокопревосходительство") << QStringLiteral("высокопре-")
        << QStringList{QStringLiteral("у"), QStringLiteral("высокопре-"), QStringLiteral("восходи-"),
                       QStringLiteral("тельство")};
    QTest::newRow("after the hyphen a compound holds, none added")
        << QStringLiteral("коричневато-рыжеватый") << QStringLiteral("коричневато-ры")
        << QStringList{QStringLiteral("коричневато-"), QStringLiteral("рыжеватый")};
    QTest::newRow("blanks collapse") << QStringLiteral("  лес   поле ") << QStringLiteral("лес поле и")
                                     << QStringList{QStringLiteral("лес поле")};
    QTest::newRow("nothing") << QString() << QStringLiteral("лес") << QStringList{};
    QTest::newRow("no point that fits: cut, with a hyphen")
        << QStringLiteral("Pseudopodocesextraordinarius и") << QStringLiteral("Pseudopo") << QStringList{};
    QTest::newRow("a long value in a narrow column")
        << QStringLiteral("металлический преобладает Обыкновенная человеконенавистничество серо-зелёный "
                          "водоплавающая (широкохвостый), и в")
        << QStringLiteral("водоплава") << QStringList{};
  }
  void linesBreakBetweenWordsAndHyphenateWhatIsTooWide() {
    QFETCH(QString, text);
    QFETCH(QString, width_of);
    QFETCH(QStringList, lines);
    const QFont font = report::LayoutFont(8.5);
    const double width = QFontMetricsF(font).horizontalAdvance(width_of);
    const QStringList got = BreakLines(text, font, width);
    if (!lines.isEmpty() || text.isEmpty()) QCOMPARE(got, lines);
    for (const QString& line : got)
      QVERIFY2(QFontMetricsF(font).horizontalAdvance(line) <= width, qPrintable(line));
    const QString problem = Rebuilt(got, text);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u'\n' + got.join(u'\n')));
  }

  // A title kept with the header row, ten rows of which four fit under it,
  // a block too tall for any page, and a heading kept with its block.
  void blocksStayWholeAndTheHeaderRowComesBack() {
    Painted log;
    PagedDocument document(QPageLayout::Portrait, QStringLiteral("t"), QStringLiteral("n"), QDate(2026, 1, 2));
    const double top = report::Mm(15);
    document.Add(Named(QStringLiteral("title"), 2000, log, true));
    const Block header = Named(QStringLiteral("header"), 500, log, true);
    const int repeated = document.AddHeader(header);
    document.Add(header);
    for (int r = 1; r <= 10; ++r)
      document.Add(Named(QStringLiteral("row %1").arg(r), 1000, log, false, repeated));
    document.Add(Named(QStringLiteral("heading"), 300, log, true));
    document.Add(Named(QStringLiteral("after heading"), 1000, log));
    document.Add(Named(QStringLiteral("too tall"), 9000, log));
    document.Add(Named(QStringLiteral("last"), 100, log));

    const std::vector<Painted> want = {
        {{"title", top}, {"header", top + 2000}, {"row 1", top + 2500}, {"row 2", top + 3500},
         {"row 3", top + 4500}, {"row 4", top + 5500}},
        {{"header", top}, {"row 5", top + 500}, {"row 6", top + 1500}, {"row 7", top + 2500},
         {"row 8", top + 3500}, {"row 9", top + 4500}, {"row 10", top + 5500}},
        // The heading and its block did not fit under row 10.
        {{"heading", top}, {"after heading", top + 300}},
        {{"too tall", top}},
        {{"last", top}},
    };
    const std::vector<Painted> got = PaintEachPage(document, log);
    QCOMPARE(document.PageCount(), static_cast<int>(want.size()));
    for (std::size_t p = 0; p < want.size() && p < got.size(); ++p) {
      QCOMPARE(got[p].size(), want[p].size());
      for (std::size_t b = 0; b < want[p].size(); ++b) {
        QCOMPARE(got[p][b].first, want[p][b].first);
        QVERIFY2(qAbs(got[p][b].second - want[p][b].second) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2").arg(got[p][b].first).arg(got[p][b].second)));
      }
    }
  }
};

QTEST_MAIN(PageLayoutTest)
#include "page_layout_test.moc"
