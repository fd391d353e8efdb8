// ds1grid [FILE]: opens the editor window and runs until it is closed; a
// file given on the command line is loaded once the window is shown, as if
// chosen in Load's dialog. The toolkit's back end is chosen when building
// (src/toolkit/CMakeLists.txt).
#include "tapplication.h"
#include "tform1.h"

int main(int argc, char** argv)
{
    Application.Initialize(argc, argv);
    TForm1 Form1;
    Form1.Show();
    if (!Application.Params.empty())
        Application.Queue([&Form1] { Form1.openfile(Application.Params.front()); });
    return Application.Run();
}
