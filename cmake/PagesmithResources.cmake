# Resource tables, compiled from resource scripts by resources/rescomp.py into one C translation
# unit each (resfile.c, in the build tree only) in the layout of the GUI kit's record header.
#
# pagesmith_resource_table(NAME SCRIPT [IDS TARGET]) builds the static library NAME holding a
# built-in table. A program links exactly one: the kit's resource access calls the table's
# lookup, so the library makes its users' links take that lookup whatever the order of their
# libraries. IDS also makes the interface library TARGET, whose users include resourceIds.h:
# the names the script gives its ids (namespace resid), written into the build tree. It holds
# no table, so that a library may name ids while its programs choose the table they link.
#
# pagesmith_resource_module(NAME SCRIPT [REFERENCE]) builds the language module NAME.so beside
# the build's libraries. With REFERENCE (a script) the compiler refuses a table whose ids or
# structure differ from the reference's. A module is loaded into the program with dlopen and
# needs nothing: it is compiled alone, without the build's flags (the sanitizers and coverage
# would bring their runtimes), without the C runtime, and shows its lookup alone.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The maker's web site, an installation setting: its name is the label of the Help menu's home
# page entry and part of two command descriptions in every table (${SITE_NAME} in the scripts);
# its address is where the Help menu's web pages are found. None by default: then the Help menu
# has no entries that lead to it.
set(PAGESMITH_SITE_NAME "" CACHE STRING "Name of the maker's web site")
set(PAGESMITH_SITE_URL "" CACHE STRING "Address of the maker's web site; empty for none")

set(PAGESMITH_RESCOMP ${PROJECT_SOURCE_DIR}/resources/rescomp.py)
set(PAGESMITH_RESOURCE_MODULE_MAP ${CMAKE_CURRENT_LIST_DIR}/ResourceModule.map)

# Compiles SCRIPT (against REFERENCE when not empty) into <binary dir>/NAME/resfile.c and sets
# the variable named by OUT to its path. A fifth argument, a path, also has the names of the
# ids written there.
function(_pagesmith_resfile name script reference out)
  get_filename_component(script ${script} ABSOLUTE)
  get_target_property(kit_dir guikit_resource SOURCE_DIR)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(MAKE_DIRECTORY ${dir})
  set(reference_args)
  if(reference)
    get_filename_component(reference ${reference} ABSOLUTE)
    set(reference_args --reference ${reference})
  endif()
  set(ids_args)
  set(ids_output)
  if(ARGC GREATER 4)
    set(ids_args --ids ${ARGV4})
    set(ids_output ${ARGV4})
  endif()
  add_custom_command(
    OUTPUT ${dir}/resfile.c ${ids_output}
    COMMAND Python3::Interpreter ${PAGESMITH_RESCOMP} --records ${kit_dir}/zResourceRecords.h
            ${reference_args} --define SITE_NAME=${PAGESMITH_SITE_NAME}
            --define SITE_URL=${PAGESMITH_SITE_URL} --depfile ${dir}/resfile.d ${ids_args}
            ${script} ${dir}/resfile.c
    DEPENDS ${PAGESMITH_RESCOMP} ${script} ${reference}
    DEPFILE ${dir}/resfile.d
    COMMENT "Compiling the resource script ${script}"
    VERBATIM)
  set(${out} ${dir}/resfile.c PARENT_SCOPE)
endfunction()

function(pagesmith_resource_table name script)
  cmake_parse_arguments(ARG "" "IDS" "" ${ARGN})
  if(ARG_IDS)
    set(ids_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}/ids)
    file(MAKE_DIRECTORY ${ids_dir})
    _pagesmith_resfile(${name} ${script} "" resfile ${ids_dir}/resourceIds.h)
    # The header as the library's source makes every user's build wait for it.
    add_library(${ARG_IDS} INTERFACE ${ids_dir}/resourceIds.h)
    target_include_directories(${ARG_IDS} INTERFACE ${ids_dir})
  else()
    _pagesmith_resfile(${name} ${script} "" resfile)
  endif()
  add_library(${name} STATIC ${resfile})
  target_link_libraries(${name} PUBLIC guikit_resource)
  target_link_options(${name} INTERFACE "LINKER:--undefined=zAppFindResource")
endfunction()

function(pagesmith_resource_module name script)
  set(reference "")
  if(ARGC GREATER 2)
    set(reference ${ARGV2})
  endif()
  _pagesmith_resfile(${name} ${script} "${reference}" resfile)
  get_target_property(kit_dir guikit_resource SOURCE_DIR)
  set(module ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${name}.so)
  set(flags -std=c11 -O2 -fPIC -fvisibility=hidden -fno-stack-protector -Wall -Wextra)
  if(PAGESMITH_WERROR)
    list(APPEND flags -Werror)
  endif()
  # -z defs turns any call into a library (a runtime helper the compiler chose) into a failed
  # link instead of a module that cannot load.
  add_custom_command(
    OUTPUT ${module}
    COMMAND ${CMAKE_C_COMPILER} ${flags} -shared -nostdlib -I${kit_dir}
            -Wl,--version-script=${PAGESMITH_RESOURCE_MODULE_MAP} -Wl,-z,defs
            -o ${module} ${resfile}
    DEPENDS ${resfile} ${PAGESMITH_RESOURCE_MODULE_MAP}
    COMMENT "Linking the language module ${name}.so"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${module})
endfunction()
