#pragma once

// The text of a PDF file as two readers find it: poppler's pdftotext (what
// Evince and Okular search) and MuPDF's mutool. Pages end with a form feed.
// Empty, with a warning, when the reader is missing or fails.

#include <QDebug>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString ReaderText(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << process.errorString() << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString PopplerText(const QString& path)
{
    return ReaderText(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
}

inline QString MuPdfText(const QString& path)
{
    return ReaderText(QStringLiteral("mutool"), { QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                                  QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"), path });
}

// The direction marks a reader puts around numbers where it likes.
inline QString WithoutDirectionMarks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}
