// Reads a generated 2 MB RTF document with our reader and with
// `unrtf --text`, in one run, and reports times, their ratio and peak memory.
// Then runs virenta-rtf on large tables and many fonts beside the same
// number of plain paragraphs, and shows them in the element viewer's view.
//
//   bench_rtf [--size MB] [--runs N] [--keep FILE]
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RichTextView.h"
#include "platform/richtext/RtfReader.h"
#include "testsupport/BenchMeasures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A small deterministic generator, so every run reads the same document.
class Random {
public:
    // Unsigned arithmetic wraps modulo 2^32. Dropping the low 8 bits, which repeat quickly in this
    // kind of generator, leaves values from 0 to 16777215.
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // n must be positive. For example, next() = 100 with n = 20 gives 0, the bold case in
    // sentence().
    int below(int n) { return int(next() % quint32(n)); }

private:
    // A fixed seed, and generate() builds a new Random each time, so the same target always gives
    // the same bytes.
    quint32 m_state = 20240601u;
};

// Copied into the RTF unchanged, so the entries that carry escapes and control words exercise
// those paths of the reader.
const char *const kWords[] = {
    "pianta", "foglia", "radice", "fiore", "infuso", "decotto", "tintura", "essenza", "propriet\\'e0",
    "digestiva", "calmante", "diuretica", "antinfiammatoria", "cicatrizzante", "tonica", "amaro",
    "dolce", "piccante", "stagione", "autunno", "inverno", "primavera", "estate", "elemento", "terra",
    "metallo", "acqua", "legno", "fuoco", "energia", "equilibrio", "met\\'e0", "pi\\'f9", "perch\\'e9",
    "citt\\'e0", "\\u8364?", "\\ldblquote", "\\rdblquote", "officinalis", "Melissa", "Salvia", "Rosmarinus",
    "Hypericum", "principi", "attivi", "flavonoidi", "tannini", "oli", "essenziali", "mucillagini",
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// Each word has a 1-in-20 chance of each of bold, italic, underline and colour 2 (index 2 of the
// colour table), and is plain otherwise; below(20) = 3 gives "{\cf2 word}". The sentence ends with
// a period.
QByteArray sentence(Random &r, int words)
{
    QByteArray s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += ' ';
        const int style = r.below(20);
        const char *w = kWords[r.below(kWordCount)];
        if (style == 0)
            s += QByteArray("{\\b ") + w + "}";
        else if (style == 1)
            s += QByteArray("{\\i ") + w + "}";
        else if (style == 2)
            s += QByteArray("{\\ul ") + w + "}";
        else if (style == 3)
            s += QByteArray("{\\cf2 ") + w + "}";
        else
            s += w;
    }
    return s + ".";
}

// Writes the font, colour, style and info tables, then whole sections until the size reaches the
// target, then closes the outer group.
QByteArray generate(qsizetype target)
{
    Random r;
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                     "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}"
                     "{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green100\\blue0;}\r\n"
                     "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 Heading 1;}}\r\n"
                     "{\\info{\\title Prova}{\\author Verbenia}}\r\n";
    int section = 0;
    // Checked only between sections, so the result can pass the target by up to one section.
    while (doc.size() < target) {
        ++section;
        // The heading switches to font 1, bold, size 32 in half-points, then resets to font 0 and
        // size 24 for the paragraphs after it.
        doc += "\\pard\\s1\\qc\\sb240\\sa120\\b\\f1\\fs32 Capitolo " + QByteArray::number(section) + "\\b0\\f0\\fs24\\par\r\n";
        // Six justified paragraphs of 40 to 79 words each.
        for (int p = 0; p < 6; ++p)
            doc += "\\pard\\qj\\sa120\\sl276\\slmult1 " + sentence(r, 40 + r.below(40)) + "\\par\r\n";
        // The indentation is set once and kept by the four list items that follow, each with its
        // listtext group in font 2.
        doc += "\\pard\\fi-360\\li720\\sa60";
        for (int item = 0; item < 4; ++item)
            doc += "{\\listtext\\f2\\'b7\\tab}" + sentence(r, 6 + r.below(10)) + "\\par\r\n";
        // Three rows of three cells, with cell right edges at 3000, 6000 and 9000 twips.
        for (int row = 0; row < 3; ++row) {
            doc += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl ";
            for (int cell = 0; cell < 3; ++cell)
                doc += sentence(r, 2 + r.below(4)) + "\\cell ";
            doc += "\\row\r\n";
        }
        // One HYPERLINK field per section, with an instruction part and an underlined colour-2
        // result that is shown.
        doc += "\\pard Vedi {\\field{\\*\\fldinst HYPERLINK \"https://verbenia.example/" + QByteArray::number(section)
            + "\"}{\\fldrslt{\\ul\\cf2 la scheda " + QByteArray::number(section) + "}}}.\\par\r\n";
    }
    // Closes the outer rtf1 group opened in the header.
    return doc + "}";
}

// The scale documents: the same count of plain paragraphs, table rows and
// fonts, about 1 MB each.
constexpr int kScaleParagraphs = 20000;
// As many table rows as reference paragraphs.
constexpr int kScaleRows = 20000;
// Used twice: for the font table entries and for one paragraph per font.
constexpr int kScaleFonts = 16000;

// The reference document: one font and no tables.
QByteArray plainParagraphs()
{
    QByteArray doc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n";
    for (int i = 0; i < kScaleParagraphs; ++i)
        doc += "Paragrafo numero " + QByteArray::number(i) + " del documento di prova.\\par\r\n";
    return doc + "}";
}

// Each row opens its own row definition with two cells; a plain paragraph follows the last row.
QByteArray longTable()
{
    QByteArray doc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n";
    for (int i = 0; i < kScaleRows; ++i)
        doc += "\\trowd\\cellx3000\\cellx6000\\intbl Riga " + QByteArray::number(i) + "\\cell valore\\cell\\row\r\n";
    return doc + "\\pard fine\\par}";
}

// Every font is declared and then used by its own paragraph, so the reader has to resolve each
// font number.
QByteArray manyFonts()
{
    QByteArray doc = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < kScaleFonts; ++i)
        doc += "{\\f" + QByteArray::number(i) + "\\fswiss Carattere " + QByteArray::number(i) + ";}";
    doc += "}\r\n";
    for (int i = 0; i < kScaleFonts; ++i)
        doc += "{\\f" + QByteArray::number(i) + " Testo " + QByteArray::number(i) + "}\\par\r\n";
    return doc + "}";
}

// True only if the file opens and every byte is written; a short write gives false.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// cpu and wall time of the virenta-rtf process in ms, and view, the in-process time until the
// viewer shows the document.
struct Figures {
    double cpu = 0, wall = 0, view = 0;
};

// virenta-rtf as a user runs it (a process: CPU and wall time), and the
// same document loaded into the element viewer's view until first shown.
bool measure(const QString &path, Figures *out)
{
    // RUSAGE_CHILDREN adds up all children that have been waited for, so the difference before and
    // after gives this one child's CPU time.
    const double cpu0 = bench::cpuMs(RUSAGE_CHILDREN);
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(VIRENTA_RTF_TOOL), {path});
    // A failure to start, a crash or a non-zero exit stops the whole scale run.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "virenta-rtf failed on %s\n", qPrintable(path));
        return false;
    }
    out->wall = bench::elapsedMs(t);
    out->cpu = bench::cpuMs(RUSAGE_CHILDREN) - cpu0;

    // A new view each time, shown and given one event turn before the clock starts, so the first
    // show and layout are not timed.
    richtext::RichTextView view;
    view.resize(617, 417);
    view.show();
    QApplication::processEvents();
    t.restart();
    view.LoadFile(path);
    // Handling the pending events after loading lets layout and painting run, so the time ends at
    // the first showing.
    QApplication::processEvents();
    out->view = bench::elapsedMs(t);
    return true;
}

// Writes the three documents, measures them in turns, and prints medians with each CPU ratio taken
// against the first case.
bool scale(const QTemporaryDir &dir, int runs)
{
    struct Case {
        const char *name;
        QString file;
        QByteArray data;
        Figures figures;
    };
    // The first case is the reference: the ratios and the limit check use cases[0].
    Case cases[] = {
        {"20,000 plain paragraphs (reference)", dir.filePath("paragraphs.rtf"), plainParagraphs(), {}},
        {"20,000-row table", dir.filePath("table.rtf"), longTable(), {}},
        {"16,000 fonts, each used", dir.filePath("fonts.rtf"), manyFonts(), {}},
    };
    for (Case &c : cases) {
        if (!writeFile(c.file, c.data)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(c.file));
            return false;
        }
    }
    // Interleaved runs, so that a busy moment weighs on all cases alike.
    std::vector<std::vector<Figures>> all(std::size(cases));
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            Figures f;
            if (!measure(cases[k].file, &f))
                return false;
            all[k].push_back(f);
        }
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        std::vector<double> cpu, wall, view;
        for (const Figures &f : all[k]) {
            cpu.push_back(f.cpu);
            wall.push_back(f.wall);
            view.push_back(f.view);
        }
        // The aggregate order is cpu, wall, view, matching the fields of Figures.
        cases[k].figures = Figures{bench::median(cpu), bench::median(wall), bench::median(view)};
    }
    std::printf("\nvirenta-rtf at scale, medians of %d runs (limit: 5x the reference in CPU)\n", runs);
    std::printf("%-40s %8s %10s %10s %12s %14s\n", "document", "MB", "CPU ms", "wall ms", "CPU ratio",
                "view shown ms");
    const Figures &ref = cases[0].figures;
    bool within = true;
    for (const Case &c : cases) {
        // The reference row shows 1.00x and is left out of the check. With a reference of 100 ms,
        // a table at 480 ms is within the limit and one at 520 ms is BEYOND.
        const double ratio = c.figures.cpu / ref.cpu;
        if (&c != &cases[0])
            within = within && ratio <= 5.0;
        std::printf("%-40s %8.2f %10.1f %10.1f %11.2fx %14.1f\n", c.name, c.data.size() / 1048576.0, c.figures.cpu,
                    c.figures.wall, ratio, c.figures.view);
    }
    std::printf("tables and fonts %s 5x the plain paragraphs\n", within ? "within" : "BEYOND");
    // Going past the limit is only printed; false comes only from a file that can't be written or
    // a failed run.
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication reads it, so the benchmark runs without a display unless a platform
    // was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double sizeMb = 2.0;
    int runs = 5;
    QString keep;
    const QStringList args = app.arguments();
    // Options are read in pairs. Unknown names are skipped, and a trailing option with no value is
    // ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--size") sizeMb = args[i + 1].toDouble();
        else if (args[i] == "--runs") runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--keep") keep = args[i + 1];
    }

    QTemporaryDir dir;
    // With --keep the document goes to the given path and outlives the temporary directory.
    const QString path = keep.isEmpty() ? dir.filePath("bench.rtf") : keep;
    // The default of 2.0 gives a target of 2,097,152 bytes.
    const QByteArray rtf = generate(qsizetype(sizeMb * 1024 * 1024));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(rtf) != rtf.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("document: %s, %.2f MB\n", qPrintable(path), rtf.size() / 1048576.0);

    // Taken once Qt is loaded and the document is generated, before any reading; it is printed as
    // a reference.
    const long baseline = bench::peakKiB(RUSAGE_SELF);
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    const QString peakFile = dir.filePath("unrtf-peak.txt");
    std::vector<double> ours, oursCpu, theirs, theirsCpu;
    // Holds the count from the last run.
    qsizetype chars = 0;
    // Ours and theirs in turn, so that a busy moment weighs on both alike.
    for (int i = 0; i < runs; ++i) {
        {
            // Timed: from the file to the shown document and its text.
            // Freeing the document happens later, when the view loads
            // another one.
            QTextDocument doc;
            QElapsedTimer t;
            t.start();
            // The same two calls are timed twice: by the wall clock and by bench::threadCpuMs.
            const double cpu0 = bench::threadCpuMs();
            richtext::readRtfFile(path, &doc);
            // Producing the plain text is inside the timing, and its length is printed as a check
            // on the reading.
            chars = richtext::plainText(&doc).size();
            oursCpu.push_back(bench::threadCpuMs() - cpu0);
            ours.push_back(bench::elapsedMs(t));
        }
        // Without unrtf only our reader is timed; theirs stays empty, which later selects the "not
        // installed" line.
        if (unrtf.isEmpty())
            continue;
        const double cpu0 = bench::cpuMs(RUSAGE_CHILDREN);
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        // unrtf's own peak memory: a child forked from this process would
        // count this process's pages too.
        const QStringList command = bench::withGnuTime({unrtf, "--text", path}, peakFile);
        // The first element is either the wrapper from withGnuTime or unrtf itself.
        p.start(command.first(), command.mid(1));
        p.waitForFinished(-1);
        theirs.push_back(bench::elapsedMs(t));
        theirsCpu.push_back(bench::cpuMs(RUSAGE_CHILDREN) - cpu0);
    }
    // The RUSAGE_SELF peak covers everything this process has done so far, the generated document
    // buffer included.
    const long oursPeak = bench::peakKiB(RUSAGE_SELF);
    long theirPeak = bench::peakFromGnuTime(peakFile);
    // Without a GNU time figure, the largest peak of the waited children is used instead.
    if (theirPeak < 0)
        theirPeak = bench::peakKiB(RUSAGE_CHILDREN);

    // Wall time suffers from other work on the machine; CPU time is the
    // steadier measure, and the ratio is given for both.
    auto best = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("%-40s %10s %10s %10s %10s %12s\n", "reader", "wall ms", "best ms", "CPU ms", "best CPU",
                "peak RSS MB");
    // best takes the smallest value. ours always has at least one entry, since runs is at least 1,
    // and theirs is used only after the emptiness check.
    std::printf("%-40s %10.1f %10.1f %10.1f %10.1f %12.1f\n", "virenta (RTF -> QTextDocument -> text)", bench::median(ours),
                best(ours), bench::median(oursCpu), best(oursCpu), oursPeak / 1024.0);
    std::printf("  (process peak before reading, Qt loaded: %.1f MB; text: %lld characters)\n", baseline / 1024.0,
                static_cast<long long>(chars));
    if (theirs.empty()) {
        std::printf("unrtf not installed: no comparison\n");
    } else {
        std::printf("%-40s %10.1f %10.1f %10.1f %10.1f %12.1f\n", "unrtf --text (separate process)", bench::median(theirs),
                    best(theirs), bench::median(theirsCpu), best(theirsCpu), theirPeak / 1024.0);
        // Each ratio is unrtf over ours, so 300 ms against 100 ms prints 3.00x, with ours faster.
        std::printf("ratio unrtf / virenta: medians wall %.2fx, CPU %.2fx; best CPU %.2fx\n",
                    bench::median(theirs) / bench::median(ours), bench::median(theirsCpu) / bench::median(oursCpu),
                    best(theirsCpu) / best(oursCpu));
    }
    // The scale part reuses the temporary directory and the round count; the exit status is 1 only
    // when scale() fails.
    return scale(dir, runs) ? 0 : 1;
}
