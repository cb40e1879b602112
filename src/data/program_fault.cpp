/*
 * Ends the program through qFatal with the given message, written as UTF-8.
 */
#include "data/program_fault.h"

#include <QtGlobal>

namespace data {

void programFault(const QString& what)
{
    qFatal("Program fault: %s", qUtf8Printable(what));
}

} // namespace data
