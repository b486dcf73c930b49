# corvale_test_file_kind(<text> <out>): how a test file may be compiled together with others, read
# from its text. The files of a program share its process's start, so a file that sets up the
# process before its tests run would do it for the others' tests too.
#   alone   it sets up its process at load time: registers a global test environment other than the
#           engine heaps', has a load-time hook (a constructor function, the sanitizers' default
#           options), or changes the process (its environment, locale, folder, signals, limits) at
#           namespace scope or in the constructor of a class of its own of which it defines an
#           object there. Test bodies and fixtures may change what they like: they run in the
#           file's own process.
#   memory  it registers the engine heaps' environment, which any number of files may share.
#   x11     it brings in Xlib, whose macros (KeyPress, SelectionClear...) and own Font and Screen
#           the other files must not see before their own headers.
#   plain   anything else.
# House style leaves namespace scope unindented: a statement at the start of a line is at namespace
# scope, one in a function is indented.
function(corvale_test_file_kind text out)
  # The first line starts a line too.
  set(text "\n${text}")
  set(_calls "[^A-Za-z0-9_](::|std::)?(setenv|putenv|unsetenv|clearenv|setlocale|chdir|fchdir|umask|signal|sigaction|setrlimit|prctl) *\\(")
  string(REGEX MATCHALL "AddGlobalTestEnvironment\\([ \n]*new [A-Za-z_:]+" _environments "${text}")
  string(REGEX REPLACE "[^A-Za-z_:;]" "" _environments "${_environments}")
  string(REPLACE "AddGlobalTestEnvironmentnew" "" _environments "${_environments}")
  if(_environments)
    list(REMOVE_DUPLICATES _environments)
  endif()
  set(_kind plain)
  if(_environments STREQUAL "TestSupport::MemoryEnvironment")
    set(_kind memory)
  elseif(_environments)
    set(_kind alone)
  elseif(text MATCHES "__attribute__ *\\(\\( *constructor|__(a|l|ub|t|m)san_default_(options|suppressions)")
    set(_kind alone)
  elseif(text MATCHES "\n[^ \t\n/#*{}][^\n]*${_calls}")
    set(_kind alone)
  elseif(text MATCHES "${_calls}")
    string(REGEX MATCHALL "\n(class|struct) +[A-Za-z_][A-Za-z0-9_]*" _classes "${text}")
    foreach(_class ${_classes})
      string(REGEX REPLACE "^\n(class|struct) +" "" _class "${_class}")
      if(text MATCHES "\n((static|const|constexpr|inline) +)*${_class}( +| *\\* *const +| *\\* +)[A-Za-z_][A-Za-z0-9_]* *([;=({][^\n]*)?;")
        set(_kind alone)
      endif()
    endforeach()
  endif()
  if(_kind STREQUAL "plain" AND text MATCHES "X11/|ProgramTestSupport\\.h|MenuGameFixture\\.h|CardTableShots\\.h")
    set(_kind x11)
  endif()
  set(${out} ${_kind} PARENT_SCOPE)
endfunction()
