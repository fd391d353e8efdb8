// ds1grid: opens the editor window and runs until it is closed. The toolkit's
// back end is chosen when building (src/window/CMakeLists.txt).
#include "tapplication.h"
#include "tform1.h"

int main()
{
    Application.Initialize();
    TForm1 Form1;
    Form1.Show();
    return Application.Run();
}
