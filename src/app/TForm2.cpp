#include "app/TForm2.h"

#include "app/FormBuilder.h"

TForm2::TForm2()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Search Folder"));
    formbuilder::makeFixedDialog(this, 218, 258);
}
