# SPDX-License-Identifier: GPL-3.0-or-later
# The two helpers that make the program's layers (see CMakeLists.txt).

# camada(ALVO FONTE...): one layer, a static library of the listed sources
# (paths from the source root). Its headers are found as "<folder>/<Name>.h"
# by the layer itself and by the targets that link it, and by no other: the
# build lays out, for each layer, a folder of links to its own headers alone,
# so including a header of a layer the target does not link fails to build.
function(camada alvo)
  add_library(${alvo} STATIC ${ARGN})
  set(raiz ${CMAKE_BINARY_DIR}/cabecalhos/${alvo})
  file(REMOVE_RECURSE ${raiz})
  foreach(fonte IN LISTS ARGN)
    if(fonte MATCHES "\\.h$")
      get_filename_component(pasta ${fonte} DIRECTORY)
      file(MAKE_DIRECTORY ${raiz}/${pasta})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${fonte} ${raiz}/${fonte} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${alvo} PUBLIC ${raiz})
  target_compile_definitions(${alvo} PUBLIC QT_NO_KEYWORDS)
  set_property(GLOBAL APPEND PROPERTY CAMADAS_METRONOMO ${alvo})
endfunction()

# proibir_ligacao(ALVO PROIBIDO...): configuring stops when ALVO reaches any
# PROIBIDO target through its links, however indirectly. Called once every
# target exists. A forbidden Qt module (Qt6::Widgets, ...) is also kept from
# ALVO's includes by its module path (<QtWidgets/QWidget>), which Qt's common
# include folder, on every Qt target's path, would otherwise find.
function(proibir_ligacao alvo)
  foreach(proibido IN LISTS ARGN)
    if(proibido MATCHES "^Qt6::(.+)$")
      proibir_cabecalhos_qt(${alvo} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(pendentes ${alvo})
  set(vistos)
  while(pendentes)
    list(POP_FRONT pendentes atual)
    if(atual IN_LIST vistos OR NOT TARGET ${atual})
      continue()
    endif()
    list(APPEND vistos ${atual})
    if(atual IN_LIST ARGN)
      message(FATAL_ERROR "${alvo} must not link ${atual}, directly or through another target "
                          "(cmake --graphviz shows the path)")
    endif()
    get_target_property(tipo ${atual} TYPE)
    get_target_property(importado ${atual} IMPORTED)
    set(ligadas)
    if(NOT importado AND NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(ligadas ${atual} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${atual} INTERFACE_LINK_LIBRARIES)
    foreach(ligada IN LISTS ligadas interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" ligada "${ligada}")
      if(NOT ligada MATCHES "\\$<" AND TARGET ${ligada})
        get_target_property(original ${ligada} ALIASED_TARGET)
        if(original)
          set(ligada ${original})
        endif()
        list(APPEND pendentes ${ligada})
      endif()
    endforeach()
  endwhile()
endfunction()

# proibir_cabecalhos_qt(ALVO MODULO): for every header of the Qt module (its
# folder QtMODULO), a header of the same path that stops the build, in a
# folder ALVO searches before Qt's own.
function(proibir_cabecalhos_qt alvo modulo)
  get_target_property(pastas Qt6::${modulo} INTERFACE_INCLUDE_DIRECTORIES)
  set(pasta_modulo)
  foreach(pasta IN LISTS pastas)
    if(pasta MATCHES "/Qt${modulo}$")
      set(pasta_modulo ${pasta})
    endif()
  endforeach()
  if(NOT pasta_modulo)
    message(FATAL_ERROR "the headers of Qt6::${modulo} were not found")
  endif()
  set(raiz ${CMAKE_BINARY_DIR}/cabecalhos_proibidos/${alvo})
  file(GLOB cabecalhos LIST_DIRECTORIES false RELATIVE ${pasta_modulo} ${pasta_modulo}/*)
  foreach(cabecalho IN LISTS cabecalhos)
    file(CONFIGURE OUTPUT ${raiz}/Qt${modulo}/${cabecalho}
         CONTENT "#error \"${alvo} must not include Qt${modulo}/${cabecalho}\"\n")
  endforeach()
  target_include_directories(${alvo} BEFORE PRIVATE ${raiz})
endfunction()
