// ds1grid: opens the editor window and runs until it is closed.
#include <QApplication>

#include "tapplication.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Application.Initialize();
    TForm1 Form1;
    Form1.show();
    return Application.Run();
}
