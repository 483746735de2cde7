namespace app_seed { int unused = 0; }
