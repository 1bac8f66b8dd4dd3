#pragma once
// The QTC page: "QTC.HTML" in the program's folder, showing the latest administrator announcement
// of the J-Cluster stream with the operator's own style sheet "jqtc.css" (not written here).
//
// Lines, each ended by CR LF:
//   <html> <head> <link rel="stylesheet" href="jqtc.css" type="Text/css"> </head> <body>
//   <p class="jqtc">  the announcement  </p> </body> </html>
//
// The announcement comes from a web page and is shown by the program's own browser from a local
// file, so it is written as HTML text only: "<BR>" becomes four blanks, tags are dropped (script
// and style elements with their content), and the text left over is escaped, so nothing from the
// page can run script or load anything. What the operator reads (the words, the date, the
// reporter, character references such as "&AMP;") stays. The file is written in the program's
// ANSI code page (CP932) and replaced atomically.

#include <QString>

namespace qolt::jcluster {

inline const QString kQtcPageName = QStringLiteral("QTC.HTML");

// The announcement block made into safe HTML text.
QString qtcText(const QString &block);

// The whole page for an announcement block.
QString qtcPage(const QString &block);

// Writes the page into `folder`; false when the file cannot be written.
bool writeQtcPage(const QString &folder, const QString &block);

} // namespace qolt::jcluster
