# The subsystem folders, lower layers first. A folder includes only from
# itself and the folders before it; the programs (app/, tools/, tests/,
# bench/) stand above them all. docs/architecture.md lists the same folders,
# top first, with what each holds; tests/layers checks both against the code.
set(HM_FOLDERS host framework platform league playbook season field q3d match office roster newspaper frontoffice)
