// Reads a program's accessible objects from the AT-SPI bus as a screen
// reader does, for the accessibility test. Every wait ends at a deadline in
// seconds:
//   atspiprobe table APP ROWS COLUMNS SECONDS
//                        wait until APP's table has ROWS x COLUMNS cells,
//                        then print its name and counts
//   atspiprobe cell APP COLUMN ROW
//                        print the table's cell at COLUMN, ROW: its row and
//                        column as the table tells them at its index, and
//                        its name, and ", selected" when it is
//   atspiprobe named APP ROLE TEXT SECONDS
//                        wait until APP shows an object of ROLE ("button": a
//                        push or toggle button, "status": a status bar,
//                        "checkbox": a check box) whose name holds TEXT, then
//                        print its name
//   atspiprobe checked APP TEXT yes|no SECONDS
//                        wait until a check box of APP whose name holds TEXT
//                        is checked (yes) or not (no), then print its name
//   atspiprobe listen APP SECONDS
//                        print, as they come, the cells that get the focus
//                        ("focus row R column C: NAME") and those whose
//                        name changes ("name row R column C: NAME"); ready
//                        once it has printed "listening"
// Exit code 0 on success, 1 on failure, 2 on a usage error.
#include <atspi/atspi.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

std::string app;

// An AT-SPI string, freed.
std::string take(gchar* text)
{
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

// The first object under root that is what is looked for, depth first; a
// table's cells are not searched.
AtspiAccessible* find(AtspiAccessible* root, const std::function<bool(AtspiAccessible*)>& sought)
{
    if (sought(root))
        return ATSPI_ACCESSIBLE(g_object_ref(root));
    if (atspi_accessible_get_role(root, nullptr) == ATSPI_ROLE_TABLE)
        return nullptr;
    const gint count = atspi_accessible_get_child_count(root, nullptr);
    for (gint i = 0; i < count && i < 200; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (!child)
            continue;
        AtspiAccessible* found = find(child, sought);
        g_object_unref(child);
        if (found)
            return found;
    }
    return nullptr;
}

// The first object of the role under root.
AtspiAccessible* find(AtspiAccessible* root, AtspiRole role)
{
    return find(root, [role](AtspiAccessible* a) { return atspi_accessible_get_role(a, nullptr) == role; });
}

// Whether under root an object of one of the roles has a name holding
// text (a table's cells are not searched); the first such name goes to
// found.
bool named(AtspiAccessible* root, std::initializer_list<AtspiRole> roles, const std::string& text, std::string& found)
{
    const AtspiRole role = atspi_accessible_get_role(root, nullptr);
    if (std::find(roles.begin(), roles.end(), role) != roles.end()) {
        const std::string name = take(atspi_accessible_get_name(root, nullptr));
        if (name.find(text) != std::string::npos) {
            found = name;
            return true;
        }
    }
    if (role == ATSPI_ROLE_TABLE)
        return false;
    const gint count = atspi_accessible_get_child_count(root, nullptr);
    bool any = false;
    for (gint i = 0; i < count && i < 200 && !any; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (!child)
            continue;
        any = named(child, roles, text, found);
        g_object_unref(child);
    }
    return any;
}

// Whether an object's states hold state.
bool holds(AtspiAccessible* a, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(a);
    const bool held = states && atspi_state_set_contains(states, state);
    if (states)
        g_object_unref(states);
    return held;
}

// The first check box under root whose name holds text, or null.
AtspiAccessible* checkbox(AtspiAccessible* root, const std::string& text)
{
    return find(root, [&text](AtspiAccessible* a) {
        return atspi_accessible_get_role(a, nullptr) == ATSPI_ROLE_CHECK_BOX &&
               take(atspi_accessible_get_name(a, nullptr)).find(text) != std::string::npos;
    });
}

int checkedcommand(const std::string& text, bool checked, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        const gint count = atspi_accessible_get_child_count(desktop, nullptr);
        std::string found;
        for (gint i = 0; i < count && found.empty(); ++i) {
            AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (!a)
                continue;
            if (take(atspi_accessible_get_name(a, nullptr)) == app)
                if (AtspiAccessible* box = checkbox(a, text)) {
                    if (holds(box, ATSPI_STATE_CHECKED) == checked)
                        found = take(atspi_accessible_get_name(box, nullptr));
                    g_object_unref(box);
                }
            g_object_unref(a);
        }
        g_object_unref(desktop);
        if (!found.empty()) {
            std::printf("%s \"%s\"\n", checked ? "checked" : "not checked", found.c_str());
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    std::fprintf(stderr, "atspiprobe: no check box named with \"%s\" %s\n", text.c_str(),
                 checked ? "checked" : "unchecked");
    return 1;
}

int namedcommand(const std::string& kind, const std::string& text, double seconds)
{
    const std::initializer_list<AtspiRole> buttons{ATSPI_ROLE_PUSH_BUTTON, ATSPI_ROLE_TOGGLE_BUTTON,
                                                   ATSPI_ROLE_CHECK_BOX};
    const std::initializer_list<AtspiRole> status{ATSPI_ROLE_STATUS_BAR};
    const std::initializer_list<AtspiRole> checkboxes{ATSPI_ROLE_CHECK_BOX};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string found;
    do {
        AtspiAccessible* desktop = atspi_get_desktop(0);
        const gint count = atspi_accessible_get_child_count(desktop, nullptr);
        bool any = false;
        for (gint i = 0; i < count && !any; ++i) {
            AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (!a)
                continue;
            if (take(atspi_accessible_get_name(a, nullptr)) == app)
                any = named(a, kind == "button" ? buttons : kind == "checkbox" ? checkboxes : status, text, found);
            g_object_unref(a);
        }
        g_object_unref(desktop);
        if (any) {
            std::printf("%s \"%s\"\n", kind.c_str(), found.c_str());
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    std::fprintf(stderr, "atspiprobe: no %s named with \"%s\"\n", kind.c_str(), text.c_str());
    return 1;
}

// APP's table, or null.
AtspiAccessible* table()
{
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!a)
            continue;
        if (take(atspi_accessible_get_name(a, nullptr)) == app)
            found = find(a, ATSPI_ROLE_TABLE);
        g_object_unref(a);
    }
    g_object_unref(desktop);
    return found;
}

// "row R column C: NAME" for a cell of its table, the place from its index.
std::string described(AtspiAccessible* cell, const char* name = nullptr)
{
    AtspiAccessible* parent = atspi_accessible_get_parent(cell, nullptr);
    AtspiTable* t = parent ? atspi_accessible_get_table_iface(parent) : nullptr;
    const gint index = atspi_accessible_get_index_in_parent(cell, nullptr);
    const gint row = t ? atspi_table_get_row_at_index(t, index, nullptr) : -1;
    const gint col = t ? atspi_table_get_column_at_index(t, index, nullptr) : -1;
    if (t)
        g_object_unref(t);
    if (parent)
        g_object_unref(parent);
    return "row " + std::to_string(row) + " column " + std::to_string(col) + ": " +
           (name ? std::string(name) : take(atspi_accessible_get_name(cell, nullptr)));
}

int tablecommand(int rows, int cols, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    gint r = -1, c = -1, n = -1;
    std::string name;
    do {
        if (AtspiAccessible* a = table()) {
            AtspiTable* t = atspi_accessible_get_table_iface(a);
            r = atspi_table_get_n_rows(t, nullptr);
            c = atspi_table_get_n_columns(t, nullptr);
            n = atspi_accessible_get_child_count(a, nullptr);
            name = take(atspi_accessible_get_name(a, nullptr));
            g_object_unref(t);
            g_object_unref(a);
            if (r == rows && c == cols)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    std::printf("table \"%s\": %d rows, %d columns, %d cells\n", name.c_str(), r, c, n);
    return r == rows && c == cols ? 0 : 1;
}

int cellcommand(int col, int row)
{
    AtspiAccessible* a = table();
    if (!a) {
        std::fprintf(stderr, "atspiprobe: %s shows no table\n", app.c_str());
        return 1;
    }
    AtspiTable* t = atspi_accessible_get_table_iface(a);
    AtspiAccessible* cell = atspi_table_get_accessible_at(t, row, col, nullptr);
    g_object_unref(t);
    g_object_unref(a);
    if (!cell) {
        std::fprintf(stderr, "atspiprobe: no cell at column %d, row %d\n", col, row);
        return 1;
    }
    std::printf("%s%s\n", described(cell).c_str(), holds(cell, ATSPI_STATE_SELECTED) ? ", selected" : "");
    g_object_unref(cell);
    return 0;
}

void onevent(AtspiEvent* event, void*)
{
    if (!event->source || atspi_accessible_get_role(event->source, nullptr) != ATSPI_ROLE_TABLE_CELL)
        return;
    const std::string type = event->type;
    if (type.rfind("object:state-changed:focused", 0) == 0 && event->detail1 == 1) {
        std::printf("focus %s\n", described(event->source).c_str());
    } else if (type.rfind("object:property-change:accessible-name", 0) == 0) {
        const char* name = G_VALUE_HOLDS_STRING(&event->any_data) ? g_value_get_string(&event->any_data) : nullptr;
        std::printf("name %s\n", described(event->source, name).c_str());
    }
    std::fflush(stdout);
}

int listencommand(double seconds)
{
    AtspiEventListener* listener = atspi_event_listener_new(onevent, nullptr, nullptr);
    GError* error = nullptr;
    for (const char* type : {"object:state-changed:focused", "object:property-change:accessible-name"})
        if (!atspi_event_listener_register(listener, type, &error)) {
            std::fprintf(stderr, "atspiprobe: %s\n", error ? error->message : type);
            return 1;
        }
    g_timeout_add(
        guint(seconds * 1000),
        [](gpointer) -> gboolean {
            atspi_event_quit();
            return G_SOURCE_REMOVE;
        },
        nullptr);
    std::printf("listening\n");
    std::fflush(stdout);
    atspi_event_main();
    g_object_unref(listener);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string op = argc > 1 ? argv[1] : "";
    if (argc < 3) {
        std::fprintf(stderr, "usage: atspiprobe table|cell|named|checked|listen APP ...\n");
        return 2;
    }
    app = argv[2];
    if (atspi_init() < 0) {
        std::fprintf(stderr, "atspiprobe: no AT-SPI bus\n");
        return 1;
    }
    if (op == "table" && argc == 6)
        return tablecommand(std::atoi(argv[3]), std::atoi(argv[4]), std::atof(argv[5]));
    if (op == "cell" && argc == 5)
        return cellcommand(std::atoi(argv[3]), std::atoi(argv[4]));
    if (op == "listen" && argc == 4)
        return listencommand(std::atof(argv[3]));
    if (op == "named" && argc == 6)
        return namedcommand(argv[3], argv[4], std::atof(argv[5]));
    if (op == "checked" && argc == 6)
        return checkedcommand(argv[3], std::string(argv[4]) == "yes", std::atof(argv[5]));
    std::fprintf(stderr, "usage: atspiprobe table|cell|named|checked|listen APP ...\n");
    return 2;
}
