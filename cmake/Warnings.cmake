# SPDX-License-Identifier: MIT
# Links the warnings target into every program and library defined in DIRECTORY and the
# folders below it, so that a new target gets the project's warnings without a line of its own.
function(carinstaller_link_warnings directory)
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE carinstaller_warnings)
    endif()
  endforeach()
  get_property(folders DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    carinstaller_link_warnings("${folder}")
  endforeach()
endfunction()
