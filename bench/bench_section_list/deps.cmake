# The section browser's list: the family's sections filtered and sorted, a screenful of rows bound
# and laid out, and one row drawn with its figure.
set(BENCH_DEPS ui_screens_catalogue ui_screens_services ui_symbols_theme ui_framework_theme engine_project_catalogue
    geometry_drawing numeric util_core)
