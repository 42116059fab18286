#pragma once
// The plant's plate as the printed sheet carries it: its photo from the
// folder jpg of the content directory, read as a regular file only and
// decoded no larger than the print needs.
#include <QImage>
#include <QString>

namespace printing {

// A null image when the plant has no photo, or when the file is missing,
// refused (folder, FIFO, device, too large) or not a picture: the sheet is
// then printed without its plate.
QImage loadPlate(const QString &contentDir, const QString &photoName, int maxWidth);

} // namespace printing
