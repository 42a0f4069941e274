#include "app/TForm2.h"

#include "app/FormBuilder.h"

TForm2::TForm2()
{
    setObjectName(QStringLiteral("Form2"));
    setFont(formbuilder::dialogFont());
    setWindowTitle(QStringLiteral("Search Folder"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(218, 258);
}
