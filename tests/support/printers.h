// How a failing check prints Qt values: a QString as its text (and so a QStringList as
// a list of texts), a QByteArray as its bytes in quotes, a QColor as #aarrggbb, a QSize
// as WxH and a QDate as year-month-day, not as the bytes of the object or a list of
// characters. Every test program gets this header first (tests/CMakeLists.txt), so that
// each of its files prints the same way; a core test program, without QtGui, has no
// QColor to print.
#pragma once

#include <QByteArray>
#include <QDate>
#ifdef QT_GUI_LIB
#include <QColor>
#endif
#include <QSize>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(b.constData(), static_cast<size_t>(b.size())));
}

#ifdef QT_GUI_LIB
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name(QColor::HexArgb).toStdString(); }
#endif

inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << (d.isValid() ? QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()).toStdString()
                        : std::string("no date"));
}
