#pragma once

#include <QStringList>

class TfrmXLSImportSetup;

// The number text of every row of the sheet chosen in the import setup dialog, in the
// sheet's order, made from its columns as the dialog says (as a list import makes it).
QStringList workbookNumbers(const TfrmXLSImportSetup& setup);
