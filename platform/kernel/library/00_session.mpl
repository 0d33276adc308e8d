# Start of the session: the two initialisations the bridge calls, the keyword set it asks
# for, and the constants of Maple's notation that giac spells otherwise.

# Called once after the library is read; answers true.
tsry_menu_init := proc()
  true;
end proc:

# Called once after tsry_menu_init with two flags of the worksheet; answers true.
tsry_velquin_init := proc(a, b)
  true;
end proc:
