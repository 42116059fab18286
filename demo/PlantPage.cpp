/*
 * Builds the archive's HTML pages as strings. pageHead gives the doctype, the title and the
 * embedded style sheet. plantPageHtml adds a header, the plate figure, a table of short fields and
 * one section per long field, and footer closes every page with the same notice. Every value taken
 * from a plant sheet passes through htmlEscape before it reaches markup, while missingPageHtml
 * wraps fixed text in the same head and footer.
 */
#include "demo/PlantPage.h"

namespace content {
namespace {

// Placed whole in each page's <style> element, so a page needs no separate style sheet next to it.
const char *kStyle = R"css(
body { margin: 0; background: #f4efe1; color: #2b2418;
  font: 16px/1.5 "Liberation Serif", Georgia, "Times New Roman", serif; }
header, main, footer { max-width: 54rem; margin: 0 auto; padding: 0 1.25rem; }
header { padding-top: 1.5rem; border-bottom: 2px solid #7a6a45; }
header .archivio { margin: 0; font-size: .85rem; letter-spacing: .08em;
  text-transform: uppercase; color: #6b5b3a; }
h1 { margin: .2rem 0 0; font-size: 2rem; font-weight: normal; }
header .volgare { margin: 0 0 .8rem; font-size: 1.2rem; color: #4d3f25; }
figure { margin: 1.25rem 0; text-align: center; }
figure img { max-width: 100%; height: auto; border: 1px solid #b8a677; }
figcaption { font-size: .85rem; color: #6b5b3a; }
table { border-collapse: collapse; width: 100%; margin: 1rem 0; }
th { text-align: left; vertical-align: top; width: 11rem; padding: .35rem .6rem;
  color: #4d3f25; font-weight: bold; border-bottom: 1px solid #d8cca8; }
td { padding: .35rem .6rem; border-bottom: 1px solid #d8cca8; }
h2 { font-size: 1.2rem; margin: 1.4rem 0 .3rem; color: #4d3f25;
  border-bottom: 1px solid #d8cca8; }
section p { margin: .3rem 0; }
footer { margin-top: 2rem; padding-bottom: 1.5rem; font-size: .85rem;
  color: #6b5b3a; border-top: 1px solid #b8a677; }
)css";

QString pageHead(const QString &title)
{
    // Both placeholders are filled in one arg() pass, so a title containing "%2" is not replaced
    // by the style sheet. The title is escaped here, which is why callers pass it in raw.
    return QStringLiteral(
               "<!DOCTYPE html>\n"
               "<html lang=\"it\" xmlns=\"http://www.w3.org/1999/xhtml\">\n"
               "<head>\n"
               "<meta charset=\"utf-8\" />\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
               "<title>%1</title>\n"
               "<style>%2</style>\n"
               "</head>\n")
        .arg(htmlEscape(title), QString::fromUtf8(kStyle));
}

QString footer()
{
    return QStringLiteral(
        "<footer>\n"
        "<p>Archivio dimostrativo di Virenta. Le notizie hanno scopo informativo e non "
        "sostituiscono il parere del medico, del farmacista o dell'erborista: prima di "
        "usare una pianta medicinale, soprattutto in gravidanza, allattamento, nei bambini "
        "o insieme ad altri farmaci, chiedere consiglio a un professionista.</p>\n"
        "</footer>\n");
}

// A multi-line value: one paragraph per stored line.
QString paragraphs(const QString &value)
{
    QString out;
    // Splits on CR LF, the separator parsePlant puts between a value's lines, and escapes each
    // line separately. An empty value still yields one empty <p></p>.
    const QStringList lines = value.split(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        out += QStringLiteral("<p>%1</p>\n").arg(htmlEscape(line));
    return out;
}

} // namespace

// Replaces the characters that can open a tag, start an entity or close a double-quoted attribute;
// for example a&b<c becomes a&amp;b&lt;c. The apostrophe is left as is because every attribute
// these pages write is double-quoted.
QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString plantPageHtml(const Plant &plant)
{
    const QString latin = plant.latinName();
    const QString common = plant.commonName();
    // The photo name is restricted to [a-z0-9_-], so it needs no encoding.
    const QString photo = QStringLiteral("../jpg/%1.jpg").arg(plant.photoName());

    // latin and common go in unescaped because pageHead escapes the whole title; escaping them
    // here as well would show "&amp;" literally in the browser tab.
    QString html = pageHead(QStringLiteral("%1 (%2) – Virenta").arg(latin, common));
    html += QStringLiteral("<body>\n<header>\n"
                           "<p class=\"archivio\">Virenta · archivio delle piante medicinali</p>\n"
                           "<h1><i>%1</i></h1>\n<p class=\"volgare\">%2</p>\n</header>\n<main>\n")
                .arg(htmlEscape(latin), htmlEscape(common));
    html += QStringLiteral("<figure>\n<img src=\"%1\" width=\"600\" height=\"450\" "
                           "alt=\"Tavola botanica di %2\" />\n"
                           "<figcaption>Tavola illustrativa di <i>%2</i>, disegnata per l'archivio "
                           "dimostrativo.</figcaption>\n</figure>\n")
                .arg(htmlEscape(photo), htmlEscape(latin));

    // Each row pairs the field name passed to Plant::value with the caption shown. Captions are
    // fixed literals and go in unescaped, while values are escaped.
    struct Row { const char *field; const char *caption; };
    static const Row shortRows[] = {
        {"Nomevolgare", "Nome volgare"}, {"Famiglia", "Famiglia"}, {"Habitat", "Habitat"},
        {"Sapore", "Sapore"}, {"Partiusate", "Parti usate"},
        {"Elementoprincipale", "Elemento principale"}, {"Elementisecondari", "Elementi secondari"}};
    html += QStringLiteral("<table>\n");
    for (const Row &row : shortRows)
        html += QStringLiteral("<tr><th scope=\"row\">%1</th><td>%2</td></tr>\n")
                    .arg(QString::fromUtf8(row.caption), htmlEscape(plant.value(QString::fromUtf8(row.field))));
    html += QStringLiteral("</table>\n");

    // Each long field gets its own section, and its stored line breaks become separate paragraphs.
    // An empty field still produces its heading and one empty paragraph.
    static const Row longRows[] = {
        {"Principiattivi", "Principi attivi"}, {"Proprietà", "Proprietà"},
        {"Indicazioni", "Indicazioni"}, {"Posologia", "Posologia"},
        {"TCM", "Medicina tradizionale cinese"}};
    for (const Row &row : longRows)
        html += QStringLiteral("<section>\n<h2>%1</h2>\n%2</section>\n")
                    .arg(QString::fromUtf8(row.caption), paragraphs(plant.value(QString::fromUtf8(row.field))));
    html += QStringLiteral("</main>\n") + footer() + QStringLiteral("</body>\n</html>\n");
    return html;
}

QString missingPageHtml()
{
    // Fixed text only; the title is the one piece that pageHead escapes.
    QString html = pageHead(QStringLiteral("Pagina non disponibile – Virenta"));
    html += QStringLiteral(
        "<body>\n<header>\n"
        "<p class=\"archivio\">Virenta · archivio delle piante medicinali</p>\n"
        "<h1>Pagina non disponibile</h1>\n"
        "<p class=\"volgare\">Questa pianta non ha ancora una pagina illustrata.</p>\n"
        "</header>\n<main>\n"
        "<p>La scheda della pianta resta consultabile per intero nella finestra "
        "dell'archivio: nomi, famiglia, habitat, principi attivi, proprietà, indicazioni, "
        "posologia, note di medicina tradizionale cinese e foto.</p>\n"
        "<p>La pagina sarà aggiunta in una prossima edizione dell'archivio.</p>\n"
        "</main>\n");
    html += footer() + QStringLiteral("</body>\n</html>\n");
    return html;
}

} // namespace content
