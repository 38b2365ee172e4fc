// Charts exported for other editors: LibreOffice Draw (.odg, .fodg), Dia
// (.dia) and draw.io (.drawio). A chart of every shape of every family and
// every line type, with lines glued to shapes at one or both ends, goes
// through all of them; the editors that are installed open the files
// themselves (LibreOffice converts the drawing to PDF, Dia to SVG), and the
// files are read back by parsers of their own structure.
#include "model/chart.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <set>

namespace {

using filetest::Chart;

constexpr int kCell = 10;  // the print scale of the test charts

// Expected outcome for one chart object. The glue fields are positions in the whole list, with
// lines counted too, and -1 means that end touches no shape. They never enter the chart file, so
// the program has to find the connections from the geometry alone.
struct Placed {
    filetest::Obj obj;
    std::string text;
    bool line = false;
    int glueStart = -1, glueEnd = -1;  // the shapes (indices into the list) a line's ends touch
};

// Every shape of the five families (with its name as text unless bNoText),
// then under a row of boxes one line of each type hanging from a box; every
// fourth line ends on a second box, in a pen style and colour of its own.
std::vector<Placed> EveryKind(bool bNoText = false) {
    std::vector<Placed> list;
    struct Family {
        uint8_t cls, first, last;
        const char* prefix;
    };
    // Each row gives the class code, the first and last type, and the letter that starts the
    // texts. Four families have 24 types and the last has 8, so this table yields 104 shapes, at
    // list indices 0 to 103.
    const Family families[] = {{RECTANGLE, 10, 33, "R"},
                               {DECISION, 70, 93, "D"},
                               {CIRCLE, 40, 63, "C"},
                               {MOREOBJECTS1, 160, 183, "M"},
                               {MOREOBJECTS2, 160, 167, "N"}};
    int row = 0;
    for (const Family& f : families) {
        for (int t = f.first; t <= f.last; t++) {
            const int col = t - f.first;
            Placed p;
            // Types run along a row 12 grid units apart and families go down 10 units at a time:
            // type 12 of the first family sits at x = -140 + 2 * 12 = -116, y = 60.
            p.obj = filetest::Shape(f.cls, (uint8_t)t, (int16_t)(-140 + col * 12), (int16_t)(60 - row * 10));
            if (!bNoText) p.text = std::string(f.prefix) + std::to_string(t);
            list.push_back(p);
        }
        row++;
    }
    Placed title;
    title.obj = filetest::Shape(TEXT, 130, 0, 75);
    title.obj.style = TEXT_LEFT;
    // The bytes are code page 1252: e9 is an accented e and 80 is the euro sign. The ampersand and
    // angle brackets have to be escaped in the XML formats. The space after each hex escape ends
    // it, since a following hex digit would be read as part of the code.
    if (!bNoText) title.text = "Caf\xe9 \x80 & <ok>";
    list.push_back(title);
    for (int k = 0; k < 24; k++) {
        const int16_t x = (int16_t)(-140 + k * 12);
        Placed top;
        top.obj = filetest::Shape(RECTANGLE, 10, x, -10);
        list.push_back(top);
        const int iTop = (int)list.size() - 1;
        int iBottom = -1;
        if (k % 4 == 0) {
            Placed bottom;
            bottom.obj = filetest::Shape(RECTANGLE, 10, x, -20);
            list.push_back(bottom);
            iBottom = (int)list.size() - 1;
        }
        Placed line;
        line.line = true;
        line.obj = filetest::Line(x, -12, x, -18, ARROWDOWN);
        // The types run from 100 to 123. This replaces whatever type the helper chose, and the
        // draw.io test later decides from this number whether an arrowhead is expected.
        line.obj.type = (uint8_t)(100 + k);
        // The style repeats every 5 lines and the colour every 10, so a colour always comes with
        // the same style: colours 20 and 25 both get style 0.
        line.obj.penStyle = (uint8_t)(k % 5);
        line.obj.penColor = (uint8_t)(20 + k % 10);
        // The bounds are widened by one grid unit on each side, otherwise a vertical line would
        // have no width. Grid y points up, so the top grows and the bottom shrinks.
        line.obj.left--;
        line.obj.right++;
        line.obj.top++;
        line.obj.bottom--;
        line.glueStart = iTop;
        line.glueEnd = iBottom;
        list.push_back(line);
    }
    return list;
}

// Objects are added in list order, which the checks rely on when they match exported elements to
// list entries by position. A line's text is not passed on, and neither are the glue indices.
Chart ToChart(const std::vector<Placed>& list) {
    Chart c;
    c.parm3.pageX = 850;
    // Negative because y points up in the chart's coordinates; with 850 across this is a page of
    // 8.5 by 11 inches in hundredths of an inch.
    c.parm3.pageY = -1100;
    c.parm3.printCell = kCell;
    c.parm3.center = 0;  // no centre mark in the pictures
    for (const Placed& p : list) {
        if (p.line)
            c.AddLine(p.obj);
        else
            c.Add(p.obj, p.text);
    }
    return c;
}

// The chart's extent in grid units: left and top (the larger y) of the
// union of the bounds, one unit out.
void Extent(const std::vector<Placed>& list, int* lpLeft, int* lpTop) {
    // The starting values lie outside the 16-bit coordinate range, so the first object replaces
    // both. The list must not be empty, or these values would be returned as the extent.
    int l = 1 << 20, t = -(1 << 20);
    for (const Placed& p : list) {
        l = std::min<int>(l, p.obj.left);
        t = std::max<int>(t, p.obj.top);
    }
    *lpLeft = l - 1;
    *lpTop = t + 1;
}

// A shape's bounds in page units (hundredths of an inch, y down).
QRectF PageRect(const Placed& p, int extLeft, int extTop) {
    // Subtracting from the extent's top turns y downwards. With an extent starting at (-145, 78),
    // a shape from left -144, top 62 to right -136, bottom 58 becomes x = 10, y = 160, 80 wide and
    // 40 high.
    return QRectF((p.obj.left - extLeft) * kCell, (extTop - p.obj.top) * kCell, (p.obj.right - p.obj.left) * kCell,
                  (p.obj.top - p.obj.bottom) * kCell);
}

void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    // ASSERT needs a function returning void, and it leaves this function but not the calling
    // test. The file is closed when f goes out of scope, so the bytes are on disk before a program
    // is started on them.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A file that cannot be opened gives the same empty array as an empty one. The callers notice
// through a size check or through the XML reader, which reports an error for an empty document.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Outcome {
    // Stays -1 when the program did not start, ran out of time or crashed, so a comparison with an
    // expected exit code fails in these cases too.
    int status = -1;
    QString out, err;
};

Outcome Program(const QString& program, const QStringList& arguments, const QString& cwd, int msTimeout = 180000) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without display variables the started programs cannot open windows on the desktop of whoever
    // runs the tests.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("HOME", cwd);  // LibreOffice's profile in the test's folder
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    // The arguments go to the program as a list without a shell, so paths with spaces need no
    // quoting.
    p.start(program, arguments);
    Outcome r;
    // False both for a program that could not be started and for one still running at the timeout.
    // The second wait lets the killed process end before its QProcess object is destroyed.
    if (!p.waitForFinished(msTimeout)) {
        p.kill();
        p.waitForFinished();
        r.err = program + ": " + p.errorString();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Output is decoded as UTF-8 text, so binary data would not survive this path. That is why
    // Unzip serves for XML members and not for pictures.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Outcome Orvane(const QStringList& arguments, const QString& cwd) {
    // The executable is expected beside the test binary. Relative chart and output names in the
    // arguments are resolved against cwd.
    return Program(QCoreApplication::applicationDirPath() + "/orvane", arguments, cwd);
}

// Says which editors the run found, once per test.
QString Editor(const char* name) {
    // An empty path means not installed, and the callers then skip their test. The printed line
    // shows in the log whether the editor really took part.
    const QString exe = QStandardPaths::findExecutable(name);
    std::printf("[editors] %s: %s\n", name, exe.isEmpty() ? "not found" : qPrintable(exe));
    return exe;
}

// --- the drawing, LibreOffice's ------------------------------------------

// A file of a zip archive, read by Python's zipfile (which checks the CRCs).
QByteArray Unzip(const QString& zip, const QString& name, QString* lpFirst) {
    // The script uses its two output channels separately: the member's text goes to stdout, and
    // the first entry's name, compression method and whether its extra field is empty go to
    // stderr. A failed CRC check trips the assert, which makes the exit status nonzero and the
    // result empty.
    const Outcome r = Program("python3",
                              {"-c",
                               "import sys,zipfile\n"
                               "z=zipfile.ZipFile(sys.argv[1])\n"
                               "assert z.testzip() is None\n"
                               "i=z.infolist()[0]\n"
                               "sys.stderr.write(i.filename+' '+str(i.compress_type)+' '+str(i.extra==b''))\n"
                               "sys.stdout.write(z.read(sys.argv[2]).decode('utf-8'))",
                               zip, name},
                              QDir::tempPath());
    // Filled in on failure too, when it holds Python's error text instead of the entry's
    // description.
    if (lpFirst) *lpFirst = r.err.trimmed();
    return r.status == 0 ? r.out.toUtf8() : QByteArray();
}

struct OdgShapes {
    int shapes = 0, connectors = 0;
    std::map<QString, std::set<QString>> gluePoints;  // shape id -> its glue point ids
    struct Connector {
        QString start, end, startGlue, endGlue;
    };
    std::vector<Connector> lines;  // in document order
    std::vector<QString> texts;    // of the shapes, in order
};

OdgShapes ReadOdgContent(const QByteArray& xml) {
    OdgShapes o;
    QXmlStreamReader r(xml);
    QString current, text;
    // depth counts the open elements, and shapeDepth remembers the depth of the shape being read,
    // or -1 outside a shape.
    int depth = 0, shapeDepth = -1;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            depth++;
            const QString name = r.qualifiedName().toString();
            const auto a = r.attributes();
            // Shapes are counted while no other shape is open, so a drawing element nested in a
            // frame or custom shape does not count twice.
            if (shapeDepth < 0 && (name == "draw:rect" || name == "draw:ellipse" || name == "draw:polygon" ||
                                   name == "draw:custom-shape" || name == "draw:frame")) {
                o.shapes++;
                current = a.value("draw:id").toString();
                shapeDepth = depth;
                text.clear();
            } else if (name == "draw:connector") {
                o.connectors++;
                o.lines.push_back({a.value("draw:start-shape").toString(), a.value("draw:end-shape").toString(),
                                   a.value("draw:start-glue-point").toString(),
                                   a.value("draw:end-glue-point").toString()});
            } else if (name == "draw:glue-point" && shapeDepth > 0) {
                // Glue points belong to the shape that encloses them. The connectors are later
                // checked against these sets, so a connector naming a point its shape does not
                // declare is caught.
                o.gluePoints[current].insert(a.value("draw:id").toString());
            } else if (name == "text:p" && shapeDepth > 0 && !text.isEmpty()) {
                // A newline goes between paragraphs but not before the first text: paragraphs A
                // and B give "A\nB", while an empty opening paragraph leaves no trace.
                text += "\n";
            }
        } else if (token == QXmlStreamReader::Characters && shapeDepth > 0) {
            // Takes in any characters inside the shape, including indentation between elements, so
            // white space written there would make the text comparison fail.
            text += r.text().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            // Compared before depth is lowered. With a shape at depth 5 and its paragraph at 6,
            // the paragraph's end sees 6 and the shape's own end sees 5. Lowering first would
            // close the shape at the paragraph's end.
            if (depth == shapeDepth) {
                o.texts.push_back(text);
                shapeDepth = -1;
            }
            depth--;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return o;
}

// Checks the shapes and connectors of content.xml against the chart.
void CheckOdgContent(const QByteArray& xml, const std::vector<Placed>& list) {
    const OdgShapes o = ReadOdgContent(xml);
    int shapes = 0, lines = 0;
    std::vector<int> shapeIndex;  // list index -> draw:id number
    for (const Placed& p : list) (p.line ? lines : shapes)++;
    EXPECT_EQ(o.shapes, shapes) << "one draw shape per chart shape";
    // Must stop the check on a mismatch, because the loop below indexes o.lines once per line of
    // the chart.
    ASSERT_EQ(o.connectors, lines) << "one connector per line";
    size_t iLine = 0, iShape = 0;
    for (size_t i = 0; i < list.size(); i++) {
        const Placed& p = list[i];
        if (!p.line) {
            ASSERT_LT(iShape, o.texts.size());
            // Latin-1 decoding agrees with code page 1252 on the accented e but turns byte 80 into
            // a control character, so that one is replaced by the euro sign U+20AC.
            EXPECT_EQ(o.texts[iShape++].toStdString(),
                      QString::fromLatin1(p.text.c_str()).replace(QChar(0x80), QChar(0x20AC)).toStdString());
            continue;
        }
        const auto& c = o.lines[iLine++];
        // Ids are expected to number the chart's objects from 1 with lines included: the first
        // hanging line starts at list index 105, so its connector must name "s106" and end at
        // "s107".
        const QString start = "s" + QString::number(p.glueStart + 1);
        EXPECT_EQ(c.start, start) << "line " << i << " glued at its start";
        EXPECT_TRUE(o.gluePoints.count(c.start) && o.gluePoints.at(c.start).count(c.startGlue))
            << "the glue point is one of the shape's";
        if (p.glueEnd >= 0) {
            EXPECT_EQ(c.end, "s" + QString::number(p.glueEnd + 1)) << "line " << i << " glued at its end";
            EXPECT_TRUE(o.gluePoints.count(c.end) && o.gluePoints.at(c.end).count(c.endGlue));
        } else {
            EXPECT_TRUE(c.end.isEmpty()) << "line " << i << " ends free";
        }
    }
}

TEST(EditableExportTest, OdgPackageHoldsOneDrawShapePerShapeAndGluedConnectors) {
    QTemporaryDir dir;
    const auto list = EveryKind();
    WriteFile(dir.filePath("ALL.FLO"), ToChart(list).Build());
    ASSERT_EQ(Orvane({"--export", "all.odg", "ALL.FLO"}, dir.path()).status, 0);
    const QByteArray odg = ReadFile(dir.filePath("all.odg"));
    ASSERT_GT(odg.size(), 100);
    // The mimetype first, stored, without extra fields: how other programs
    // tell the type from the first bytes.
    EXPECT_EQ(odg.mid(30, 8), QByteArray("mimetype"));
    // A zip entry's fixed header takes 30 bytes and the name 8, so with no extra field the content
    // begins at 38. The type string is 43 characters long.
    EXPECT_EQ(odg.mid(38, 43), QByteArray("application/vnd.oasis.opendocument.graphics"));
    QString first;
    const QByteArray content = Unzip(dir.filePath("all.odg"), "content.xml", &first);
    ASSERT_FALSE(content.isEmpty()) << "the archive opens and holds content.xml";
    // Method 0 is stored, uncompressed, and True says the extra field is empty, which is what
    // makes the fixed offsets above valid.
    EXPECT_EQ(first, "mimetype 0 True");
    CheckOdgContent(content, list);

    // The flat file has the same content in one document.
    ASSERT_EQ(Orvane({"--export", "all.fodg", "ALL.FLO"}, dir.path()).status, 0);
    // The same parser serves the flat file because it looks at element names and nesting, not at
    // the document's root.
    CheckOdgContent(ReadFile(dir.filePath("all.fodg")), list);
}

// Words of a PDF page with their boxes, in points.
std::vector<std::pair<QString, QRectF>> PdfWords(const QString& pdf) {
    std::vector<std::pair<QString, QRectF>> words;
    const Outcome r = Program("pdftotext", {"-bbox", pdf, "-"}, QDir::tempPath());
    // Captures 1 to 4 are the box's corners and 5 is the word. Entities in the word stay as
    // written in the output, so an ampersand would not compare equal to its plain form.
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (auto it = word.globalMatch(r.out); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

TEST(EditableExportTest, LibreOfficeShowsEveryTextAtItsShape) {
    const QString soffice = Editor("soffice");
    if (soffice.isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext not installed (ORVANE_EXTERNAL_READERS=1 scripts/bootstrap)";
    QTemporaryDir dir;
    const auto list = EveryKind();
    WriteFile(dir.filePath("ALL.FLO"), ToChart(list).Build());
    ASSERT_EQ(Orvane({"--export", "all.odg", "ALL.FLO"}, dir.path()).status, 0);
    const Outcome r =
        Program(soffice, {"--headless", "--convert-to", "pdf", "--outdir", dir.path(), "all.odg"}, dir.path());
    // Success is judged by the PDF being there; the program's output is added to the message for
    // the case that it is not.
    ASSERT_TRUE(QFile::exists(dir.filePath("all.pdf"))) << r.err.toStdString() << r.out.toStdString();
    const auto words = PdfWords(dir.filePath("all.pdf"));
    int extLeft, extTop;
    Extent(list, &extLeft, &extTop);
    for (const Placed& p : list) {
        // Boxes without text have nothing to look for. The title is left aligned and made of
        // several words, so no single word would lie at its centre; it is looked up separately
        // below.
        if (p.line || p.text.empty() || p.obj.cls == TEXT) continue;
        // The shape's centre in points.
        const QPointF centre = PageRect(p, extLeft, extTop).center() * 0.72;
        // The 8 point tolerance cannot reach a neighbour: shapes are 12 * 10 * 0.72 = 86.4 points
        // apart in a row, and rows are 72 points apart.
        bool found = false;
        for (const auto& w : words)
            if (w.first.toStdString() == p.text && std::abs(w.second.center().x() - centre.x()) < 8 &&
                std::abs(w.second.center().y() - centre.y()) < 8)
                found = true;
        EXPECT_TRUE(found) << p.text << " at (" << centre.x() << ", " << centre.y() << ") pt";
    }
    bool title = false;
    for (const auto& w : words) title |= w.first == QString::fromUtf8("Café");
    EXPECT_TRUE(title) << "the title's text, from code page 1252";
    if (HasFailure()) {
        // The folder would otherwise be deleted at the end of the test, together with the files
        // needed to look into the failure.
        dir.setAutoRemove(false);
        std::printf("the files are kept in %s\n", qPrintable(dir.path()));
    }
}

// --- Dia ------------------------------------------------------------------

// The picture of an SVG file, cropped to its ink and scaled to a width.
QImage InkPicture(const QString& svg, int width) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    const QSize size = renderer.defaultSize().scaled(2400, 2400, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_RGB32);
    // An SVG may leave its background unpainted, so white is put down first; otherwise the
    // uninitialised pixels could count as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
    // A blank picture gives a null image, as an invalid SVG does, so the callers' isNull checks
    // cover both.
    if (ink.isEmpty()) return {};
    // Cropping to the ink removes the differences in margins and page size between two programs,
    // and the common width makes pixel positions comparable.
    return image.copy(ink).scaledToWidth(width, Qt::SmoothTransformation);
}

// The share of a's ink that has ink of b within r pixels.
double NearInk(const QImage& a, const QImage& b, int r) {
    // The measure works one way: ink that b has and a lacks does not lower it. The test therefore
    // calls it in both directions.
    int ink = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Lighter greys count as ink here than in the cropping step, because smooth scaling
            // blends thin lines with the white around them.
            if (qGray(a.pixel(x, y)) >= 200) continue;
            ink++;
            bool hit = false;
            for (int dy = -r; dy <= r && !hit; dy++)
                for (int dx = -r; dx <= r && !hit; dx++) {
                    const int bx = x + dx, by = y + dy;
                    // The bounds are tested before the pixel is read, as the two pictures may
                    // differ in height. With r = 4 the search covers a square of up to 81 pixels
                    // and stops at the first hit.
                    hit = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() && qGray(b.pixel(bx, by)) < 200;
                }
            near += hit;
        }
    // A picture without ink scores 0, so it fails the test's lower limit instead of passing as a
    // perfect match.
    return ink ? (double)near / ink : 0;
}

TEST(EditableExportTest, DiaDrawsTheShapesWhereOrvanesSvgHasThem) {
    const QString dia = Editor("dia");
    if (dia.isEmpty()) GTEST_SKIP() << "Dia not installed (ORVANE_EXTERNAL_READERS=1 scripts/bootstrap)";
    QTemporaryDir dir;
    // Without texts: the two programs' fonts differ.
    const auto list = EveryKind(true);
    WriteFile(dir.filePath("ALL.FLO"), ToChart(list).Build());
    ASSERT_EQ(Orvane({"--export", "all.dia", "ALL.FLO"}, dir.path()).status, 0);
    ASSERT_EQ(Orvane({"--export", "orvane.svg", "ALL.FLO"}, dir.path()).status, 0);
    const Outcome r = Program(dia, {"-e", dir.filePath("dia.svg"), dir.filePath("all.dia")}, dir.path());
    ASSERT_TRUE(QFile::exists(dir.filePath("dia.svg"))) << r.err.toStdString();
    const QImage ours = InkPicture(dir.filePath("orvane.svg"), 1200),
                 theirs = InkPicture(dir.filePath("dia.svg"), 1200);
    ASSERT_FALSE(ours.isNull());
    ASSERT_FALSE(theirs.isNull()) << "Dia draws the shapes";
    // Both pictures are 1200 pixels wide, so the ratio of heights compares the proportions: for
    // 600 pixels here, Dia's may lie between 582 and 618.
    EXPECT_NEAR((double)theirs.height() / ours.height(), 1.0, 0.03) << "the same proportions";
    EXPECT_GT(NearInk(ours, theirs, 4), 0.8) << "Orvane's lines are in Dia's drawing";
    EXPECT_GT(NearInk(theirs, ours, 4), 0.8) << "and Dia draws nothing elsewhere";
    if (HasFailure()) {
        ours.save(dir.filePath("orvane.png"));
        theirs.save(dir.filePath("dia.png"));
        dir.setAutoRemove(false);
        std::printf("the files are kept in %s\n", qPrintable(dir.path()));
    }
}

// --- draw.io ----------------------------------------------------------------

TEST(EditableExportTest, DrawioHasVerticesAndEdgesWithSourcesTargetsAndGeometry) {
    QTemporaryDir dir;
    const auto list = EveryKind();
    WriteFile(dir.filePath("ALL.FLO"), ToChart(list).Build());
    ASSERT_EQ(Orvane({"--export", "all.drawio", "ALL.FLO"}, dir.path()).status, 0);
    QXmlStreamReader r(ReadFile(dir.filePath("all.drawio")));
    struct Cell {
        QString id, value, style, source, target;
        bool vertex = false, edge = false;
        QRectF geometry;
    };
    std::vector<Cell> cells;
    // The names of the open elements from the root down, pushed at each start tag and popped at
    // each end tag, so that a cell's place in the document can be checked.
    QStringList path;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << r.name().toString();
            const auto a = r.attributes();
            if (r.name() == u"mxCell") {
                Cell c;
                c.id = a.value("id").toString();
                c.value = a.value("value").toString();
                c.style = a.value("style").toString();
                c.source = a.value("source").toString();
                c.target = a.value("target").toString();
                c.vertex = a.value("vertex") == u"1";
                c.edge = a.value("edge") == u"1";
                cells.push_back(c);
                EXPECT_EQ(path.mid(0, 5).join('/'), "mxfile/diagram/mxGraphModel/root/mxCell");
            } else if (r.name() == u"mxGeometry" && !cells.empty()) {
                // The geometry is nested in its cell, so it belongs to the cell read last. Missing
                // attributes turn into 0.
                cells.back().geometry = QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                               a.value("width").toDouble(), a.value("height").toDouble());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    ASSERT_GE(cells.size(), 2u);
    // The first two cells are draw.io's root and its default layer. They are neither shapes nor
    // lines, so the sorting below starts at index 2.
    EXPECT_EQ(cells[0].id, "0");
    EXPECT_EQ(cells[1].id, "1");
    std::vector<Cell> vertices, edges;
    std::map<QString, size_t> vertexOf;  // id -> index among the vertices
    for (size_t i = 2; i < cells.size(); i++) {
        if (cells[i].vertex) {
            vertexOf[cells[i].id] = vertices.size();
            vertices.push_back(cells[i]);
        }
        if (cells[i].edge) edges.push_back(cells[i]);
    }
    int extLeft, extTop;
    Extent(list, &extLeft, &extTop);
    // Maps a list index to the shape's place among the vertices, with -1 for lines. The two drift
    // apart after the first line: the box at list index 108 is vertex 107.
    std::vector<int> vertexIndex(list.size(), -1);
    int nShapes = 0, nLines = 0;
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i].line) continue;
        vertexIndex[i] = nShapes++;
    }
    ASSERT_EQ((int)vertices.size(), nShapes);
    for (size_t i = 0; i < list.size(); i++) {
        const Placed& p = list[i];
        if (p.line) {
            ASSERT_LT((size_t)nLines, edges.size());
            const Cell& e = edges[(size_t)nLines++];
            // Needed before the lookup below, since operator[] would insert an unknown id with the
            // value 0 and make it look like the first vertex.
            ASSERT_TRUE(vertexOf.count(e.source)) << "edge " << e.id.toStdString() << " has its source";
            EXPECT_EQ((int)vertexOf[e.source], vertexIndex[(size_t)p.glueStart]);
            if (p.glueEnd >= 0) {
                ASSERT_TRUE(vertexOf.count(e.target));
                EXPECT_EQ((int)vertexOf[e.target], vertexIndex[(size_t)p.glueEnd]);
            } else {
                EXPECT_TRUE(e.target.isEmpty());
            }
            // Types 101 and 121 to 123 are the ones expected without an arrowhead at the end; the
            // remaining types from 100 to 120 must not be written with endArrow=none.
            if (p.obj.type == 101 || p.obj.type >= 121)
                EXPECT_TRUE(e.style.contains("endArrow=none")) << e.style.toStdString();
            else
                EXPECT_FALSE(e.style.contains("endArrow=none")) << "line type " << (int)p.obj.type;
            continue;
        }
        const Cell& v = vertices[(size_t)vertexIndex[i]];
        EXPECT_EQ(v.value.toStdString(),
                  QString::fromLatin1(p.text.c_str()).replace(QChar(0x80), QChar(0x20AC)).toStdString());
        // The solid dot is half a cell across at its rectangle's centre.
        const bool dot = p.obj.cls == CIRCLE && p.obj.type == 56;
        // The text shape is checked by its value alone. The dot keeps the centre of its bounds but
        // not their size, so it is left out of the full comparison that follows.
        if (p.obj.cls != TEXT) EXPECT_EQ(v.geometry.center(), PageRect(p, extLeft, extTop).center()) << p.text;
        if (p.obj.cls != TEXT && !dot) EXPECT_EQ(v.geometry, PageRect(p, extLeft, extTop)) << p.text;
        if (dot) EXPECT_EQ(v.geometry.size(), QSizeF(kCell, kCell));
    }
    // Every edge has been matched to a line by position, so equal counts mean the file holds no
    // additional edges.
    EXPECT_EQ(nLines, (int)edges.size());
}

// --- the command line --------------------------------------------------------

TEST(EditableExportTest, ExportDirWritesEachFormatAndAnUnreadableChartFails) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("A.FLO"), ToChart(EveryKind()).Build());
    WriteFile(dir.filePath("BAD.FLO"), "not a chart");
    QDir().mkdir(dir.filePath("out"));
    for (const char* format : {"odg", "fodg", "dia", "drawio"}) {
        // Both charts go through one run: the unreadable one makes the exit status 1, yet the
        // readable one before it must still be written.
        const Outcome r = Orvane({"--export-dir", "out", "--format", format, "A.FLO", "BAD.FLO"}, dir.path());
        EXPECT_EQ(r.status, 1) << format << ": " << r.err.toStdString();
        EXPECT_GT(QFileInfo(dir.filePath(QString("out/A.") + format)).size(), 1000) << format;
        // A failed chart must leave no output under its name, which could be mistaken for a
        // converted drawing.
        EXPECT_FALSE(QFile::exists(dir.filePath(QString("out/BAD.") + format))) << format;
    }
    // A folder that cannot be written is told, and the run fails.
    const Outcome r = Orvane({"--export", "missing/x.odg", "A.FLO"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.isEmpty());
}

}  // namespace
