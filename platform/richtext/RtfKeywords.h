#pragma once
// The RTF control words this reader acts on.
#include <string_view>

namespace richtext {

// Destinations the reader reads.
#define RTF_READ_DESTINATIONS(X) \
    X(fonttbl) X(colortbl) X(pict) X(field) X(fldinst) X(fldrslt) X(listtext) X(pntext) \
    X(shppict) X(shprslt) X(result) X(object) X(shp) X(upr)

// Destinations whose content is never shown.
#define RTF_SKIPPED_DESTINATIONS(X) \
    X(header) X(footer) X(headerl) X(headerr) X(headerf) X(footerl) X(footerr) X(footerf) \
    X(footnote) X(annotation) X(atnauthor) X(atnid) X(atndate) X(atnicn) X(atnref) X(atntime) \
    X(atrfend) X(atrfstart) X(author) X(buptim) X(comment) X(creatim) X(doccomm) X(keywords) \
    X(operator_) X(printim) X(revtim) X(subject) X(title) X(category) X(company) X(manager) \
    X(hlinkbase) X(xe) X(tc) X(txe) X(rxe) X(stylesheet) X(info) X(revtbl) X(listtable) \
    X(listoverridetable) X(pnseclvl) X(nonshppict) X(nonesttables) X(template_) X(ftnsep) \
    X(ftnsepc) X(aftnsep) X(aftnsepc) X(ftncn) X(aftncn) X(docvar) X(userprops) X(fchars) \
    X(lchars) X(pgdsctbl) X(rsidtbl) X(generator) X(xmlnstbl) X(themedata) \
    X(colorschememapping) X(datastore) X(latentstyles) X(mmathPr) X(filetbl) X(objdata) \
    X(objclass) X(picprop) X(blipuid) X(bkmkstart) X(bkmkend) X(pn) X(listpicture) \
    X(shpgrp) X(shpinst) X(do_) X(fldtype) X(private_) X(pgptbl) X(protusertbl)

#define RTF_WORDS(X) \
    X(b) X(i) X(strike) X(striked) X(v) X(caps) X(scaps) X(ul) X(ulw) X(ulth) X(uldb) X(uld) \
    X(ulthd) X(uldash) X(ulldash) X(ulthdash) X(ulthldash) X(uldashd) X(ulthdashd) X(uldashdd) \
    X(ulthdashdd) X(ulwave) X(ulhwave) X(ululdbwave) X(ulnone) X(fs) X(f) X(cf) X(highlight) \
    X(cb) X(chcbpat) X(super) X(sub) X(nosupersub) X(plain) \
    X(pard) X(ql) X(qc) X(qr) X(qj) X(qd) X(li) X(lin) X(ri) X(rin) X(fi) X(sb) X(sa) X(sl) \
    X(slmult) X(intbl) X(pagebb) X(rtlpar) X(ltrpar) X(tx) X(tb) \
    X(ansi) X(mac) X(pc) X(pca) X(ansicpg) X(deff) X(uc) X(u) X(par) X(sect) X(column) \
    X(page) X(line) X(softline) X(tab) X(emdash) X(endash) X(bullet) X(lquote) X(rquote) \
    X(ldblquote) X(rdblquote) X(emspace) X(enspace) X(qmspace) X(zwj) X(zwnj) X(ltrmark) \
    X(rtlmark) X(cell) X(nestcell) X(row) X(trowd) X(cellx) X(trgaph) X(trpaddl) X(trpaddr) \
    X(clpadl) X(clpadr) \
    X(fcharset) X(cpg) X(red) X(green) X(blue) \
    X(pngblip) X(jpegblip) X(wmetafile) X(emfblip) X(macpict) X(dibitmap) X(wbitmap) X(picw) \
    X(pich) X(picwgoal) X(pichgoal) X(picscalex) X(picscaley)

enum class Keyword : unsigned short {
    None,
#define RTF_ENUM(name) name,
    RTF_READ_DESTINATIONS(RTF_ENUM)
    FirstSkipped,
    RTF_SKIPPED_DESTINATIONS(RTF_ENUM)
    LastSkipped,
    RTF_WORDS(RTF_ENUM)
#undef RTF_ENUM
};

Keyword lookupKeyword(std::string_view word);

inline bool isSkippedDestination(Keyword k)
{
    return k > Keyword::FirstSkipped && k < Keyword::LastSkipped;
}
inline bool isDestination(Keyword k)
{
    return k < Keyword::LastSkipped && k != Keyword::None && k != Keyword::FirstSkipped;
}

} // namespace richtext
